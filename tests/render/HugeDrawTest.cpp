// No transform, however absurd, makes a frame ask for more memory than its target holds: a
// picture scaled a million times, turned or not, on the canvas, through SDL and into a
// render target, or with a position that is not a number. (Once a parent cycle in a room
// file made the renderer ask SDL for a 38 GB buffer.)
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <limits>
#include <memory>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Watches SDL's allocations (SDL, its renderer and SDL_image all allocate through it): the
// largest single request while it is installed. The real functions do the work, so blocks
// may be freed after it is gone.
class SdlAllocations {
public:
    SdlAllocations() {
        SDL_GetMemoryFunctions(&_malloc, &_calloc, &_realloc, &_free);
        _self = this;
        SDL_SetMemoryFunctions(&Malloc, &Calloc, &Realloc, _free);
    }
    ~SdlAllocations() {
        SDL_SetMemoryFunctions(_malloc, _calloc, _realloc, _free);
        _self = nullptr;
    }
    size_t Largest() const { return _largest; }

private:
    static void Note(size_t bytes) { _self->_largest = std::max(_self->_largest, bytes); }
    static void* Malloc(size_t n) { Note(n); return _self->_malloc(n); }
    static void* Calloc(size_t n, size_t size) { Note(n * size); return _self->_calloc(n, size); }
    static void* Realloc(void* p, size_t n) { Note(n); return _self->_realloc(p, n); }

    static inline SdlAllocations* _self = nullptr;
    SDL_malloc_func _malloc = nullptr;
    SDL_calloc_func _calloc = nullptr;
    SDL_realloc_func _realloc = nullptr;
    SDL_free_func _free = nullptr;
    size_t _largest = 0;
};

class HugeDraw : public ::testing::Test {
protected:
    static constexpr int W = 96, H = 80;
    static constexpr size_t TARGET_BYTES = static_cast<size_t>(W) * H * 4;

    void SetUp() override {
        renderer = std::make_unique<Renderer>(RendererOptions{W, H, true});
        ASSERT_TRUE(renderer->IsValid());
        auto* camNode = world.CreateNode("Camera");
        camNode->SetPosition({0, 0, -10});
        camera = camNode->AddComponent<Camera>();
        camera->OrthographicSize = 4;
        camera->BackgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        SoftwareBlit::SetEnabled(true);
        while (!world.Roots().empty()) world.DestroyImmediate(world.Roots().back().get());
        renderer.reset();
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    }

    SpriteRenderer* Add(SpritePtr sprite, Vec3 at, float degrees, float scale) {
        auto* node = world.CreateNode("Huge");
        node->SetPosition(at);
        node->SetRotation(degrees);
        node->SetLocalScale({scale, scale, 1});
        return node->AddComponent<SpriteRenderer>(std::move(sprite));
    }
    static SpritePtr Solid(Color c) {
        std::vector<uint8_t> rgba(16 * 16 * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = static_cast<uint8_t>(c.r * 255);
            rgba[i + 1] = static_cast<uint8_t>(c.g * 255);
            rgba[i + 2] = static_cast<uint8_t>(c.b * 255);
            rgba[i + 3] = 255;
        }
        return Sprite::Create(Texture::FromPixels(16, 16, rgba, "solid"), 16);
    }

    World world;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(HugeDraw, AMillionTimesScaledPictureAllocatesNoMoreThanTheTarget) {
    const SpritePtr svg = TextureCache::LoadSprite("Sprites/Room00/Ball");
    ASSERT_TRUE(svg && svg->Tex);
    struct Case { const char* what; bool sdlOnly; bool intoTarget; };
    const Case cases[] = {{"the canvas's own drawing", false, false},
                          {"the canvas through SDL", true, false},
                          {"a render target", false, true}};
    SoftwareBlit::MatchesSdl();  // its one check of SDL's arithmetic is done up front
    // Reading any vector picture takes a fixed amount (SDL_image's parser), whatever its size.
    size_t parsing = 0;
    {
        std::ifstream in(Resources::ContentRoot() / "Sprites/Room00/Ball.svg");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto* fresh = Add(Sprite::Create(TextureCache::FromSvg(text, "fresh"), 100), {0, 0, 0}, 0, 1);
        SdlAllocations watch;
        renderer->RenderFrame();
        parsing = watch.Largest();
        world.DestroyImmediate(fresh->NodePtr());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwareBlit::SetEnabled(!c.sdlOnly);
        RenderTargetPtr target = c.intoTarget ? RenderTarget::Create(W, H, "Target") : nullptr;
        if (target) camera->SetTargetTexture(target.get(), target->Size());
        // Turned and axis-aligned, a vector picture and a pixel picture, a mask as large.
        std::vector<Node*> made;
        made.push_back(Add(svg, {0.3f, 0.2f, 0}, 33, 1)->NodePtr());
        made.push_back(Add(Solid({1, 0, 0, 1}), {-0.1f, 0.4f, 0}, 0, 1)->NodePtr());
        auto* masked = Add(Solid({0, 1, 0, 1}), {0.2f, -0.3f, 0}, 71, 1);
        masked->SetMaskInteraction(MaskInteraction::VisibleInsideMask);
        made.push_back(masked->NodePtr());
        auto* maskNode = world.CreateNode("Mask");
        maskNode->SetRotation(12);
        maskNode->AddComponent<SpriteMask>()->SetSprite(Solid({1, 1, 1, 1}));
        made.push_back(maskNode);
        // What the pictures take at their own size (SDL_image's own buffers included)...
        size_t normal = 0;
        {
            SdlAllocations watch;
            renderer->RenderFrame();
            normal = watch.Largest();
        }
        // ... and a million times larger, far off the view too.
        const float scales[] = {1e6f, 1e6f, 3e6f, 2e6f};
        for (size_t i = 0; i < made.size(); ++i) made[i]->SetLocalScale({scales[i], scales[i], 1});
        masked->GetNode().SetPosition({1e5f, -2e5f, 0});
        size_t largest = 0;
        {
            SdlAllocations watch;
            renderer->RenderFrame();
            largest = watch.Largest();
        }
        EXPECT_LE(largest, std::max({normal, parsing, TARGET_BYTES})) << "a single SDL allocation of " << largest << " bytes";
        // It was drawn: the masked green square fills the view.
        const auto pixels = c.intoTarget ? target->ReadPixels() : renderer->ReadCanvas();
        ASSERT_EQ(pixels.size(), TARGET_BYTES);
        EXPECT_EQ(pixels[(H / 2 * W + W / 2) * 4 + 1], 255);
        for (Node* n : made) world.DestroyImmediate(n);
        camera->SetTargetTexture(nullptr);
    }
}

TEST_F(HugeDraw, PositionsThatAreNotNumbersDrawNothingAndDoNoHarm) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Vec3 bad[] = {{nan, 0, 0}, {0, inf, 0}, {-inf, nan, 0}};
    for (bool sdlOnly : {false, true}) {
        SoftwareBlit::SetEnabled(!sdlOnly);
        std::vector<Node*> made;
        for (const Vec3& at : bad) {
            made.push_back(Add(Solid({1, 1, 1, 1}), at, 20, 1)->NodePtr());
            made.push_back(Add(Solid({1, 1, 1, 1}), {0, 0, 0}, 0, nan)->NodePtr());
        }
        renderer->RenderFrame();
        const auto pixels = renderer->ReadCanvas();
        ASSERT_EQ(pixels.size(), TARGET_BYTES);
        size_t lit = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] != 0;
        EXPECT_EQ(lit, 0u) << (sdlOnly ? "through SDL" : "own drawing");
        for (Node* n : made) world.DestroyImmediate(n);
    }
}
