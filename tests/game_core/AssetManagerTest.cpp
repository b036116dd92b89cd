/*
 * Checks how AssetManager spawns the blink effect under a prop. The fixture writes a small
 * template into a temporary content folder and points Resources there, so the first test knows
 * exactly which position and play flags it must see changed. Another test switches to the shipped
 * content, and the last covers a missing parent and a missing template.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameCoreFixture.h"
#include "core/AppManagerComponents.h"
#include "core/AssetManager.h"
#include "engine/content/Registry.h"
#include "engine/content/Resources.h"
#include "engine/render/AnimatorComponents.h"
#include "engine/render/ParticleSystem.h"

namespace {

// A content root of its own holding one blink template that does not play by itself.
class AssetManagerTest : public GameCoreFixture {
protected:
    // The component classes are registered before any template that names them is used, and the
    // folder is filled before it becomes the content root.
    void SetUp() override {
        GameCoreFixture::SetUp();
        RegisterAppManagerComponents();
        engine::RegisterAnimationComponents();
        std::filesystem::create_directories(_content.Path() / "Prefabs/Effects");
        std::ofstream(_content.Path() / "Prefabs/Effects/Blink.json")
            << R"({"name": "Blink", "position": [3, 4, 1], "layer": "Effects",
                  "components": [{"class": "ParticleSystem", "PlayOnAwake": false, "Looping": false}]})";
        engine::Resources::SetContentRoot(_content.Path());
    }
    void TearDown() override {
        // The content root is set on Resources, not on the world, so it would outlast this test
        // and point at a deleted folder.
        engine::Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
        GameCoreFixture::TearDown();
    }
    TempFolder _content;
};

TEST_F(AssetManagerTest, BlinkIsMadeUnderTheParentAtItsOriginAndPlays) {
    engine::Node* prop = World().CreateNode("Oven");
    prop->SetPosition({2, 5, 0});
    engine::Node* vfx = AssetManager::Instance()->SpawnVfxBlink(prop);
    ASSERT_NE(vfx, nullptr);
    EXPECT_EQ(vfx->Parent(), prop);
    // The template places itself at (3, 4, 1). Spawning must override that with zero, which puts
    // the effect exactly on the prop at (2, 5).
    EXPECT_EQ(vfx->LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(vfx->Position().x, 2);
    EXPECT_EQ(vfx->Position().y, 5);
    auto* particles = vfx->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // The template has PlayOnAwake off, so emission here means that the spawn call started it.
    EXPECT_TRUE(particles->IsEmitting());
}

TEST_F(AssetManagerTest, TheShippedBlinkSpawnsAndGoesAwayByItself) {
    // Replaces the folder set in SetUp, whose blink has different settings.
    engine::Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
    engine::Node* prop = World().CreateNode("Gift");
    engine::Node* vfx = AssetManager::Instance()->SpawnVfxBlink(prop);
    ASSERT_NE(vfx, nullptr);
    EXPECT_TRUE(vfx->GetComponent<engine::ParticleSystem>()->IsEmitting());
    Frames(120);
    EXPECT_EQ(prop->ChildCount(), 0u) << "the effect destroys itself when done";
}

TEST_F(AssetManagerTest, NoParentOrNoTemplateMakesNothing) {
    AssetManager* assets = AssetManager::Instance();
    EXPECT_EQ(assets->SpawnVfxBlink(nullptr), nullptr);
    assets->SetVfxBlink("Prefabs/Effects/Missing");
    // Counted before the prop is made in the call below, hence the plus one; a stray effect left
    // at the root would make it two.
    const size_t roots = World().Roots().size();
    EXPECT_EQ(assets->SpawnVfxBlink(World().CreateNode("Prop")), nullptr);
    EXPECT_EQ(World().Roots().size(), roots + 1) << "only the prop itself";
}

}  // namespace
