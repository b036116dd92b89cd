/*
 * Gives interface tests a world in which they can lay out boxes, tap them and read pixels back.
 * Tests that only measure layout can build canvases and boxes at once; those that need pointer
 * events or drawing call Start first, since Tap relies on the event system and At on the renderer.
 * TearDown empties the world, drops the subsystems and restores the static screen size and pointer
 * state for the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/EventSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

// A world with an event system and a headless renderer whose canvas is `width` x `height`,
// and helpers that build interface boxes.
class UiFixture : public ::testing::Test {
protected:
    void Start(int width, int height) {
        events = std::make_unique<engine::EventSystem>(world);
        renderer = std::make_unique<engine::Renderer>(engine::RendererOptions{width, height, true});
        ASSERT_TRUE(renderer->IsValid());
        renderer->Attach(world);
    }
    // Also works for a test that never called Start: both subsystem pointers are then null and
    // resetting them does nothing.
    void TearDown() override {
        // Scenes go before the subsystems that watch them.
        while (!world.Roots().empty()) world.DestroyImmediate(world.Roots().back().get());
        renderer.reset();
        events.reset();
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
        engine::PointerInput::Reset();
    }

    // With the default reference on a 1536 x 2048 screen, match 0 scales by width, 1536 / 720 =
    // 2.133, and match 1 by height, 2048 / 1280 = 1.6.
    engine::Canvas* MakeCanvas(int order = 0, engine::Vec2 reference = {720, 1280}, float match = 0) {
        auto* node = world.CreateNode("Canvas");
        auto* scaler = node->AddComponent<engine::CanvasScaler>();
        scaler->ReferenceResolution = reference;
        scaler->MatchWidthOrHeight = match;
        auto* canvas = node->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(order);
        return canvas;
    }

    // A box under `parent`: anchors, pivot, anchored position, size delta.
    engine::RectTransform* Box(engine::Node* parent, const char* name, engine::Vec2 anchorMin,
                               engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size) {
        // With equal anchors `size` is the box itself. Where the anchors span the parent it is
        // added to that span: anchors {0, 0} to {1, 0} and size {0, 20} under a 200-wide parent
        // give a 200 x 20 box.
        auto* node = world.CreateNode(name, parent);
        auto* rt = node->AddComponent<engine::RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    // A centred box of `size` at `pos` from the parent's centre, with an image.
    engine::Image* ImageBox(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                            engine::Color color = engine::Color::White()) {
        auto* rt = Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        auto* img = rt->GetNode().AddComponent<engine::Image>();
        img->SetColor(color);
        return img;
    }

    // Press and release get a tick each, so they are handled in separate frames. The point counts
    // from the bottom left, while At counts rows from the top.
    void Tap(engine::Vec2 at) {
        engine::PointerInput::Feed(engine::PointerInput::Action::Down, at);
        world.Tick();
        engine::PointerInput::Feed(engine::PointerInput::Action::Up, at);
        world.Tick();
    }

    // Canvas pixel from the top-left as 0..255.
    struct Px { int r, g, b, a; };
    Px At(int x, int y) const {
        const engine::Color c = renderer->CanvasPixel(x, y);
        // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 128, not 127.
        return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f), int(c.a * 255 + 0.5f)};
    }

    int HitCount(engine::Vec2 at) { return static_cast<int>(engine::UiRaycaster::Instance().RaycastAll(at).size()); }

    // Declared before the subsystems, so it is destroyed after them; both were handed a reference
    // to it.
    engine::World world;
    std::unique_ptr<engine::EventSystem> events;
    std::unique_ptr<engine::Renderer> renderer;
};

// Both ends count: with the default tolerance 98 is near 100 and 97 is not.
inline bool Near(int a, int b, int tolerance = 2) { return a >= b - tolerance && a <= b + tolerance; }
