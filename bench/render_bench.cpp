// Budget: BM_SoftwareFrame150Sprites30Ui under 3 ms: one headless 720 x 1280 frame of a
// room-like scene (a wall, 150 SVG sprites of furniture size, a few rotated) and a screen
// canvas with 30 elements (images, labels, a filled bar) drawn by the software renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

const char* const SPRITES[] = {"Sprites/Room00/Apple", "Sprites/Room00/Chair01", "Sprites/Room00/Table01",
                               "Sprites/Room00/Plate02", "Sprites/Room00/Dresser", "Sprites/Demo/Star",
                               "Sprites/Demo/Heart", "Sprites/Demo/GiftBox", "Sprites/Room00/Ball",
                               "Sprites/Room00/Basket"};

void BuildScene(World& world) {
    auto* camNode = world.CreateNode("Main Camera");
    camNode->SetTag("MainCamera");
    camNode->SetPosition({0, 0, -10});
    auto* cam = camNode->AddComponent<Camera>();
    cam->OrthographicSize = 6.4f;  // 100 pixels per unit on 1280 rows
    cam->BackgroundColor = {0.9f, 0.85f, 1, 1};

    auto* wall = world.CreateNode("Wall");
    auto* wallSprite = wall->AddComponent<SpriteRenderer>(TextureCache::LoadSprite("Sprites/Room00/BG_Floor0"));
    wallSprite->SetSortingOrder(-10);
    wall->SetPosition({0, 1.2f, 0});  // 720 x 1040 pixels at the top; the floor colour shows below
    for (int i = 0; i < 150; ++i) {
        auto* node = world.CreateNode("Item" + std::to_string(i));
        node->SetPosition({-3.2f + static_cast<float>(i % 15) * 0.45f, -5.5f + static_cast<float>(i / 15) * 1.2f, 0});
        auto* sr = node->AddComponent<SpriteRenderer>(TextureCache::LoadSprite(SPRITES[i % 10]));
        sr->SetSortingOrder(i % 7);
        if (i % 10 == 3) node->SetRotation(15.0f);
    }

    auto* canvasNode = world.CreateNode("Canvas");
    canvasNode->AddComponent<CanvasScaler>();
    canvasNode->AddComponent<Canvas>()->SetSortingOrder(600);
    for (int i = 0; i < 30; ++i) {
        auto* node = world.CreateNode("Ui" + std::to_string(i), canvasNode);
        auto* rt = node->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta({110, 110});
        rt->SetAnchoredPosition({70.0f + static_cast<float>(i % 6) * 115, -70.0f - static_cast<float>(i / 6) * 115});
        if (i % 5 == 4) {
            auto* t = node->AddComponent<Text>("Castle " + std::to_string(i));
            t->SetFontSize(28);
        } else {
            auto* img = node->AddComponent<Image>(TextureCache::LoadSprite(SPRITES[(i * 3) % 10]));
            img->SetPreserveAspect(true);
            if (i == 7) {
                img->SetType(Image::ImageType::Filled);
                img->SetFillAmount(0.6f);
            }
        }
    }
}

void BM_SoftwareFrame150Sprites30Ui(benchmark::State& state) {
    World world;
    Renderer renderer(RendererOptions{720, 1280, true});
    if (!renderer.IsValid()) {
        state.SkipWithError("no renderer");
        return;
    }
    BuildScene(world);
    renderer.RenderFrame();  // rasterise the pictures once, as the first frame of a room does
    for (auto _ : state) renderer.RenderFrame();
    state.counters["draws"] = renderer.LastFrameStats().Commands;
}
BENCHMARK(BM_SoftwareFrame150Sprites30Ui)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
