#pragma once
#include <memory>

#include "engine/render/AnimatorComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/Tweens.h"
#include "room/RoomFixture.h"

// The room fixture with tweens, for props that move by tween.
class PropFixture : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        engine::RegisterRenderComponents();
        engine::RegisterAnimationComponents();
        tweens = std::make_unique<engine::tween::Tweens>(*world);
    }
    void TearDown() override {
        tweens.reset();
        RoomFixture::TearDown();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) world->Tick(1.0f / 60);
    }
    // An item standing in for a doll (dolls are items of type DOLL).
    Item* MakeRider(const std::string& name, engine::Vec3 pos) {
        Item* rider = MakeItem(name, pos, 1, "Model", "Default", {0.8f, 1.6f});
        rider->Type = Configs::ITEM_DATA_TYPE::DOLL;
        return rider;
    }
    std::unique_ptr<engine::tween::Tweens> tweens;
};
