/*
 * Builds the painting scene anew for each test, then lets the test act as the player and read back
 * the result. Finger helpers turn world points into screen points, feed them to the pointer input
 * and tick the world, so painting happens through the same input path as in play. Pixel helpers
 * map the same world points to the composite or to a texture, so one point serves both for
 * pressing and for checking. SetUp leaves the draw manager without an open dress; OpenScreen must
 * run before PartCentre or anything else that needs the current dress.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeNavigator.h"
#include "app/GameBootstrap.h"
#include "core/SingletonRegistry.h"
#include "core/UserData.h"
#include "engine/Engine.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/input/PointerInput.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "painting/ColorPreview.h"
#include "painting/DrawDress.h"
#include "painting/DrawManager.h"
#include "painting/DressDrawable.h"
#include "painting/TabToolDraw.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "services/EventRecorder.h"
#include "support/TempFolder.h"

// The painting set-up of the game scene on the game's engine with a small headless canvas
// (90 x 160, the main camera seeing 10 units tall at the origin): the game's own painting
// prefab, dress templates, colours and screen from content/, a games manager with the 14
// painted-dress materials, a recording screen navigator, and a camera controller with the
// room view off and finger scrolling off, as while the draw-dress screen is open.
class PaintingFixture : public ::testing::Test {
protected:
    static constexpr int CANVAS_W = 90;
    static constexpr int CANVAS_H = 160;

    // A failed ASSERT here skips the test body, yet TearDown still runs. The engine and world are
    // set before the first ASSERT, so TearDown can rely on them.
    void SetUp() override {
        SingletonRegistry::ResetAllForTests();
        engine::PointerInput::Reset();
        engine::DataFolder::SetCurrent(_temp.Path());
        // Settings are written under this test's own folder, so a colour unlocked in one test is
        // not found by the next.
        engine::Settings::Install(std::make_unique<engine::Settings>(_temp.Path()));
        app::GameBootstrap::RegisterAllComponents();
        engine::Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
        engine::Resources::ClearCache();
        engine::MaterialLibrary::Clear();
        services::EventRecorder::Analytics().Clear();
        engine::EngineOptions options;
        options.Width = CANVAS_W;
        options.Height = CANVAS_H;
        gameEngine = std::make_unique<engine::Engine>(options);
        world = &gameEngine->GetWorld();
        renderer = &gameEngine->GetRenderer();
        ASSERT_TRUE(renderer->IsValid());
        engine::Node* camNode = world->CreateNode("Main Camera");
        camNode->SetTag("MainCamera");
        camNode->SetPosition({0, 0, -10});
        camera = camNode->AddComponent<engine::Camera>();
        // Half the view height: 10 units over 160 pixels gives 16 pixels per unit, and a width of
        // 5.625 units.
        camera->OrthographicSize = 5;
        camera->CullingMask = engine::Layers::ALL & ~(engine::Layers::Mask(8) | engine::Layers::Mask(9) | engine::Layers::Mask(10));
        controller = camNode->AddComponent<CameraController>();
        // Strokes leave no paint while this is true, so it has to be off before a test presses.
        controller->IsOnGameplay = false;
        controller->IsDragCamera = false;
        games = GamesManager::Instance();
        for (int i = 0; i < 14; ++i)
            games->ListMaterial().push_back(engine::MaterialLibrary::Get("Materials/DressCustom" + std::to_string(i)));
        // Its constructor installs it as the navigator, so it has to exist before a screen opens
        // and asks for one.
        navigator = std::make_unique<FakeNavigator>();
        canvas = world->CreateNode("Canvas");
        canvas->SetLayer(engine::Layers::NameToLayer("UI"));
        canvas->AddComponent<engine::CanvasScaler>()->ReferenceResolution = {720, 1280};
        canvas->AddComponent<engine::Canvas>();
        engine::Node* node = engine::Instantiate("Prefabs/Painting/DrawManager");
        ASSERT_NE(node, nullptr);
        draw = node->GetComponent<DrawManager>();
        ASSERT_NE(draw, nullptr);
        Frames(1);
    }
    void TearDown() override {
        // This hook is static and outlives the fixture, so a test's replacement is cleared here.
        // The nodes then go first, while the navigator and engine still exist.
        DrawDress::FreeMegabytes = nullptr;
        while (!world->Roots().empty()) world->DestroyImmediate(world->Roots().back().get());
        navigator.reset();
        gameEngine.reset();
        engine::PointerInput::Reset();
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
        engine::Settings::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick();
    }

    // Opens the draw-dress screen on the stored template, as the navigator does.
    DrawDress* OpenScreen() {
        // Picks up the stored dress index, so a test that calls UserData::SetIndexDrawDress first
        // gets that dress. The frame at the end lets the opening bake finish. An earlier screen is
        // not closed by this.
        games->LoadDataDrawDress();
        engine::Node* node = engine::Instantiate("Scenes/DrawDress", canvas);
        if (!node) return nullptr;
        DrawDress* screen = node->GetComponent<DrawDress>();
        screen->SetData();
        Frames(1);
        return screen;
    }
    // The tool name completes the node path: "Roller" finds Content/PanelRight/TabRoller. Gives
    // null when there is no such node.
    TabToolDraw* Tab(DrawDress& screen, const char* tool) {
        engine::Node* n = screen.GetNode().Find(std::string("Content/PanelRight/Tab") + tool);
        return n ? n->GetComponent<TabToolDraw>() : nullptr;
    }
    // Null past the end of the list, and an entry may itself be null, so loops over a fixed count
    // must check.
    ColorPreview* Swatch(int i) {
        const auto& list = draw->ListColorPreview();
        return i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
    }

    // World point of the dress space -> composite pixel (top-left origin).
    static engine::Vec2 CompositePixel(engine::Vec2 world) {
        // 100 pixels per unit around world (0, 1), with y flipped: (0, 1) gives (256, 256) and
        // (2.4, 3.4) gives about (496, 16).
        return {(world.x + 2.56f) * 100, (2.56f - (world.y - 1)) * 100};
    }
    // Channels are ints, not bytes, so they can hold the -1 that marks a failed read and subtract
    // without wrapping.
    struct Px {
        int r, g, b, a;
        bool operator==(const Px&) const = default;
    };
    Px CompositeAt(engine::Vec2 world) const {
        const engine::Vec2 p = CompositePixel(world);
        const auto px = draw->CombineTarget()->ReadPixels(int(p.x), int(p.y), 1, 1);
        if (px.size() < 4) return {-1, -1, -1, -1};
        return {px[0], px[1], px[2], px[3]};
    }
    static Px TextureAt(const engine::TexturePtr& t, engine::Vec2 world) {
        const engine::Vec2 p = CompositePixel(world);
        const auto px = engine::PngCodec::PixelsOf(*t);
        // Rows run from the top with four bytes a pixel. Only the end of the buffer is checked, so
        // x must lie within the texture's width.
        const size_t i = (size_t(p.y) * t->Width() + size_t(p.x)) * 4;
        if (i + 3 >= px.size()) return {-1, -1, -1, -1};
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    // 0xFF5A8A becomes 255, 90, 138 with full alpha.
    static Px Hex(unsigned rgb) { return {int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255), 255}; }
    // The tolerance is inclusive and applies to each channel, alpha too: by default 252 matches
    // 255 but 251 does not.
    static bool Near(Px a, Px b, int tol = 3) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
               std::abs(a.a - b.a) <= tol;
    }

    // The finger, in world units.
    engine::Vec2 Screen(engine::Vec2 world) const {
        const engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // Feeds before ticking so that this frame sees the press. It does not set _finger; set that
    // first when MoveTo or Release follows.
    void Press(engine::Vec2 world) {
        engine::PointerInput::Feed(engine::PointerInput::Action::Down, Screen(world));
        Frames(1);
    }
    // Walks in equal steps from _finger, one per frame: with 4 frames at 1/4, 1/2, 3/4 and exactly
    // the target.
    void MoveTo(engine::Vec2 world, int frames = 4) {
        const engine::Vec2 from = _finger;
        for (int i = 1; i <= frames; ++i) {
            const float t = float(i) / frames;
            engine::PointerInput::Feed(engine::PointerInput::Action::Move, Screen(from + (world - from) * t));
            Frames(1);
        }
        _finger = world;
    }
    // Lifts at _finger, wherever the last MoveTo or the test left it.
    void Release() {
        engine::PointerInput::Feed(engine::PointerInput::Action::Up, Screen(_finger));
        Frames(1);
    }
    // A short stroke from `from` to `to`, then the finger lifts.
    void Stroke(engine::Vec2 from, engine::Vec2 to) {
        // MoveTo starts from here. With equal ends the finger simply rests on the spot for the
        // same six frames.
        _finger = from;
        Press(from);
        MoveTo(to);
        Release();
    }
    // Centre of a part of the open dress, in world units.
    engine::Vec2 PartCentre(const char* part) const {
        // Uses the node's position, not the middle of its shape. An unknown part gives (99, 99),
        // far outside the camera's view.
        engine::Node* n = draw->CurrentDress()->GetNode().Find(part);
        return n ? engine::Vec2{n->Position().x, n->Position().y} : engine::Vec2{99, 99};
    }

    // Declared first, so destroyed last, after whatever still uses the folder.
    TempFolder _temp;
    // Owns the world and renderer; the raw pointers below are borrowed and must not be used once
    // TearDown has reset it.
    std::unique_ptr<engine::Engine> gameEngine;
    engine::World* world = nullptr;        // the engine's
    engine::Renderer* renderer = nullptr;  // the engine's
    std::unique_ptr<FakeNavigator> navigator;
    engine::Node* canvas = nullptr;
    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    GamesManager* games = nullptr;
    DrawManager* draw = nullptr;
    engine::Vec2 _finger;
};
