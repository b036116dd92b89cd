/*
 * Builds a complete headless world around one camera and lets a test play finger input into it
 * frame by frame. SetUp clears state left in statics, creates the world and the systems that work
 * on it, adds the camera with its controller and runs one frame. Press, MoveTo and Release each
 * feed pointer events and tick the world, so the effect of an event can be read as soon as the
 * call returns, mostly through CameraPos and ScreenOf. TearDown undoes this in reverse, systems
 * before world, and empties the static hooks.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "core/SingletonRegistry.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routines.h"
#include "engine/tween/Tweens.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/Item.h"
#include "dolls/DollComponents.h"
#include "props/PropComponents.h"
#include "room/RoomComponents.h"

// A headless room view driven through the real pointer path: pointer events go through the
// event system to items, then the camera controller reads the same pointer state. The
// camera has size 6 on a 720 x 1280 canvas, at (0, 0, -10), with the room view on.
class CameraFixture : public ::testing::Test {
protected:
    // A fixed step makes runs repeatable; expected speeds, glides and tween lengths in the tests
    // are worked out from 60 frames a second.
    static constexpr float DT = 1.0f / 60.0f;
    static constexpr float CENTRE_X = 360;

    void SetUp() override {
        // Singletons and pointer state outlive a single test, so leftovers must go before anything
        // new is built on them.
        SingletonRegistry::ResetAllForTests();
        engine::PointerInput::Reset();
        engine::Screen::SetSize(720, 1280);
        engine::DataFolder::SetCurrent(_temp.Path());
        // Settings use the same temporary folder as the data folder, so nothing is carried from
        // one test to the next.
        engine::Settings::Install(std::make_unique<engine::Settings>(_temp.Path()));
        RegisterRoomComponents();
        RegisterDollComponents();
        RegisterPropComponents();
        world = std::make_unique<engine::World>();
        physics = std::make_unique<engine::Physics2D>(*world);
        events = std::make_unique<engine::EventSystem>(*world);
        routines = std::make_unique<engine::Routines>(*world);
        calls = std::make_unique<engine::DelayedCalls>(*world);
        tweens = std::make_unique<engine::tween::Tweens>(*world);
        engine::Node* camNode = world->CreateNode("Main Camera");
        camNode->SetTag("MainCamera");
        camNode->SetPosition({0, 0, -10});
        camera = camNode->AddComponent<engine::Camera>();
        camera->OrthographicSize = 6;
        controller = camNode->AddComponent<CameraController>();
        controller->IsOnGameplay = true;
        games = GamesManager::Instance();
        // In this frame the room view replaces the controller's start limits, 0 to 25, with its
        // own, 0 to 19 at size 6.
        Frames(1);
    }
    void TearDown() override {
        // The hooks are static and may hold lambdas that capture a test's locals or the fixture
        // itself, so they must not outlive the test.
        CameraController::PopupShown = nullptr;
        CameraController::SetActiveUp.Clear();
        CameraController::SetActiveDown.Clear();
        // The systems were built on a reference to the world, so they go first, in reverse order
        // of creation.
        tweens.reset();
        calls.reset();
        routines.reset();
        events.reset();
        physics.reset();
        world.reset();
        engine::PointerInput::Reset();
        engine::Settings::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick(DT);
    }
    // One frame each, as the automation driver plays them.
    void Press(engine::Vec2 at) {
        // Remembered so that MoveTo knows where to start and Release lifts the finger where it
        // last was.
        _pointer = at;
        engine::PointerInput::Feed(engine::PointerInput::Action::Down, at);
        Frames(1);
    }
    // Moves in `frames` equal steps, one frame each.
    void MoveTo(engine::Vec2 to, int frames) {
        const engine::Vec2 from = _pointer;
        for (int i = 1; i <= frames; ++i) {
            // Each step is worked out from the fixed start, so rounding does not add up and the
            // last step, t = 1, arrives at the target. From y 640 to 340 in 10 frames gives 610,
            // 580 and so on to 340. With frames at 0 no event is sent and the pointer stays.
            const float t = static_cast<float>(i) / frames;
            _pointer = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            engine::PointerInput::Feed(engine::PointerInput::Action::Move, _pointer);
            Frames(1);
        }
    }
    void Release() {
        engine::PointerInput::Feed(engine::PointerInput::Action::Up, _pointer);
        Frames(1);
    }

    engine::Vec3 CameraPos() const { return camera->GetNode().Position(); }
    engine::Vec2 ScreenOf(engine::Vec3 worldPoint) const {
        const engine::Vec3 s = camera->WorldToScreenPoint(worldPoint);
        return {s.x, s.y};
    }

    // A draggable room item of 1 x 1 units under the pointer's reach.
    Item* MakeItem(engine::Vec3 pos, bool draggable = true) {
        engine::Node* n = world->CreateNode("Thing");
        n->SetPosition(pos);
        auto* renderer = n->AddComponent<engine::SpriteRenderer>();
        // 100 x 100 opaque white pixels at 100 pixels a unit make a sprite of 1 x 1 units, the
        // same size as the collider below.
        auto tex = engine::Texture::FromPixels(100, 100, std::vector<uint8_t>(100 * 100 * 4, 255));
        renderer->SetSprite(engine::Sprite::Create(tex, 100));
        auto* box = n->AddComponent<engine::BoxCollider2D>();
        box->SetSize({1, 1});
        box->SetIsTrigger(true);
        Item* item = n->AddComponent<Item>();
        item->Level = 1;
        item->IsDrag = draggable;
        Frames(1);  // its first frame takes the camera
        return item;
    }

    // Declared first and therefore destroyed last, after the objects that were given its path.
    TempFolder _temp;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Physics2D> physics;
    std::unique_ptr<engine::EventSystem> events;
    std::unique_ptr<engine::Routines> routines;
    std::unique_ptr<engine::DelayedCalls> calls;
    std::unique_ptr<engine::tween::Tweens> tweens;
    // Camera and controller belong to the world's node; these plain pointers dangle once TearDown
    // has reset the world.
    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    GamesManager* games = nullptr;
    engine::Vec2 _pointer;
};
