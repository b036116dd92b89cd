#include <gtest/gtest.h>

#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/content/Resources.h"
#include "engine/render/AnimatorComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class AnimationContentTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAnimationComponents(); }
    void Frames(int n) { for (int i = 0; i < n; ++i) world.Tick(); }
    World world;
};

// Every effect template loads, draws a picture and emits, on its own or when played.
TEST_F(AnimationContentTest, EffectTemplatesLoadAndEmit) {
    struct Case { const char* Name; bool RemovesItself; };
    const Case effects[] = {{"Sparkle", true}, {"Blink", true}, {"SleepZ", false}, {"Smoke", false},
                            {"Stars", false}, {"Bubbles", false}, {"Foam", false}};
    for (const Case& c : effects) {
        const std::string path = std::string("Prefabs/Effects/") + c.Name;
        std::string error;
        auto blueprint = Resources::Load(path, error);
        ASSERT_TRUE(blueprint) << path << ": " << error;
        Ref<Node> node = Instantiate(*blueprint);
        ASSERT_TRUE(node) << path;
        EXPECT_EQ(node->LayerName(), "Effects") << path;
        auto* ps = node->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr) << path;
        EXPECT_NE(ps->Sprite, nullptr) << path;
        ps->Play();
        Frames(6);
        EXPECT_GT(ps->ParticleCount(), 0u) << path;
        Frames(300);
        EXPECT_EQ(!node, c.RemovesItself) << path;
        if (node) world.Destroy(node.Get());
    }
}

TEST_F(AnimationContentTest, DemoSkeletonHasItsSkinsAnimationsAndPictures) {
    auto data = SkeletonData::Load("Skeletons/Demo/Demo");
    ASSERT_NE(data, nullptr);
    for (const char* skin : {"default", "Style/Red", "Style/Blue"}) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
    for (const char* anim : {"idle", "wave"}) EXPECT_NE(data->FindAnimation(anim), nullptr) << anim;
    for (const Skin& skin : data->Skins)
        for (const auto& [key, attachment] : skin.Entries())
            EXPECT_NE(TextureCache::LoadSprite(attachment.SpritePath), nullptr) << skin.Name() << ": " << attachment.SpritePath;

    // As a template shows it.
    std::string error;
    auto blueprint = Resources::Compile(nlohmann::ordered_json::parse(R"({"name": "Waver", "components": [
        {"class": "SkeletonAnimation", "SkeletonData": "Skeletons/Demo/Demo", "InitialSkin": "Style/Blue",
         "InitialAnimation": "idle", "SortingOrder": 20}]})"), "Waver", error);
    ASSERT_TRUE(blueprint) << error;
    Node* node = Instantiate(*blueprint);
    auto* model = node->GetComponent<SkeletonAnimation>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->CurrentAnimationName(0), "idle");
    const Skeleton* skeleton = model->GetSkeleton();
    const auto* body = skeleton->AttachmentOf(data->FindSlot("body"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->SpritePath, "Skeletons/Demo/Images/BodyBlue.svg");
    EXPECT_TRUE(model->SetAnimation(0, "wave", false));
    const float before = model->BoneWorldPosition("hand_R")->y;
    Frames(18);  // 0.3 s: the arm is up
    EXPECT_GT(model->BoneWorldPosition("hand_R")->y, before + 0.5f);
}

}  // namespace
