#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

// A headless renderer and a camera drawing a 2 x 2 world-unit view into a 16 x 16 target:
// 8 pixels per unit, world (0, 0) at pixel (8, 8) counted from the top-left.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int SIZE = 16;

    void SetUp() override {
        renderer = std::make_unique<engine::Renderer>(engine::RendererOptions{SIZE, SIZE, true});
        ASSERT_TRUE(renderer->IsValid());
        renderer->Attach(world);
        target = engine::RenderTarget::Create(SIZE, SIZE, "TestTarget");
        cameraNode = world.CreateNode("Camera");
        cameraNode->SetPosition({0, 0, -10});
        camera = cameraNode->AddComponent<engine::Camera>();
        camera->OrthographicSize = 1;
        camera->BackgroundColor = engine::Color::Clear();
        camera->SetTargetTexture(target.get(), target->Size());
    }
    void TearDown() override {
        world.DestroyImmediate(cameraNode);
        renderer.reset();
    }

    // A solid square texture of `px` pixels; with ppu 8 it is px/8 world units wide.
    static engine::SpritePtr Solid(engine::Color c, int px = 8, float ppu = 8) {
        std::vector<uint8_t> rgba(static_cast<size_t>(px) * px * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = static_cast<uint8_t>(c.r * 255);
            rgba[i + 1] = static_cast<uint8_t>(c.g * 255);
            rgba[i + 2] = static_cast<uint8_t>(c.b * 255);
            rgba[i + 3] = static_cast<uint8_t>(c.a * 255);
        }
        return engine::Sprite::Create(engine::Texture::FromPixels(px, px, rgba, "solid"), ppu);
    }

    engine::SpriteRenderer* AddSprite(engine::SpritePtr sprite, engine::Vec3 at, int order = 0) {
        auto* node = world.CreateNode("Sprite");
        node->SetPosition(at);
        auto* sr = node->AddComponent<engine::SpriteRenderer>(std::move(sprite));
        sr->SetSortingOrder(order);
        return sr;
    }

    // Pixel of the target, (x, y) from the top-left, as 0..255 channels.
    struct Px { int r, g, b, a; };
    Px At(int x, int y) const {
        const auto p = target->ReadPixels(x, y, 1, 1);
        if (p.size() < 4) return {-1, -1, -1, -1};
        return {p[0], p[1], p[2], p[3]};
    }

    engine::World world;
    std::unique_ptr<engine::Renderer> renderer;
    engine::RenderTargetPtr target;
    engine::Node* cameraNode = nullptr;
    engine::Camera* camera = nullptr;
};

inline bool Near(int a, int b, int tolerance = 2) { return a >= b - tolerance && a <= b + tolerance; }
