/*
 * Tests animation content from template to running component. The first two tests load the effect
 * templates and the demo skeleton from the game's content; the third writes its own small content
 * folder and points Resources at it. The fixture registers the animation components and owns the
 * world that the tests tick. The content root and the clip and controller caches are static, so
 * the third test puts them back at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/content/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class AnimationContentTest : public ::testing::Test {
protected:
    // Templates name components by class, so the classes must be registered before one is loaded.
    void SetUp() override { RegisterAnimationComponents(); }
    // One tick is one frame of 1/60 s, so 18 frames make 0.3 s.
    void Frames(int n) { for (int i = 0; i < n; ++i) world.Tick(); }
    World world;
};

// Every effect template loads, draws a picture and emits, on its own or when played.
TEST_F(AnimationContentTest, EffectTemplatesLoadAndEmit) {
    struct Case { const char* Name; bool RemovesItself; };
    // The flag says whether the effect's node is expected to be gone after the 306 frames run
    // below.
    const Case effects[] = {{"Sparkle", true}, {"Blink", true}, {"SleepZ", false}, {"Smoke", false},
                            {"Stars", false}, {"Bubbles", false}, {"Foam", false}};
    for (const Case& c : effects) {
        const std::string path = std::string("Prefabs/Effects/") + c.Name;
        std::string error;
        auto blueprint = Resources::Load(path, error);
        ASSERT_TRUE(blueprint) << path << ": " << error;
        // A Ref and not a raw pointer, because some effects destroy their own node and the test
        // then has to see it as empty.
        Ref<Node> node = Instantiate(*blueprint);
        ASSERT_TRUE(node) << path;
        EXPECT_EQ(node->LayerName(), "Effects") << path;
        auto* ps = node->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr) << path;
        EXPECT_NE(ps->Sprite, nullptr) << path;
        ps->Play();
        Frames(6);
        EXPECT_GT(ps->ParticleCount(), 0u) << path;
        // Five more seconds, enough for the self-removing effects to finish.
        Frames(300);
        EXPECT_EQ(!node, c.RemovesItself) << path;
        // Effects that stay are removed by hand, so they do not run on beside the next one.
        if (node) world.Destroy(node.Get());
    }
}

TEST_F(AnimationContentTest, DemoSkeletonHasItsSkinsAnimationsAndPictures) {
    auto data = SkeletonData::Load("Skeletons/Demo/Demo");
    ASSERT_NE(data, nullptr);
    for (const char* skin : {"default", "Style/Red", "Style/Blue"}) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
    for (const char* anim : {"idle", "wave"}) EXPECT_NE(data->FindAnimation(anim), nullptr) << anim;
    // Goes through the attachments of all skins, so a picture missing from a skin that is not
    // shown here fails too.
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
    // The slot is found by name in the data, then its attachment is read from the live skeleton;
    // the blue picture proves that InitialSkin was applied.
    const auto* body = skeleton->AttachmentOf(data->FindSlot("body"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->SpritePath, "Skeletons/Demo/Images/BodyBlue.svg");
    EXPECT_TRUE(model->SetAnimation(0, "wave", false));
    // The height is read before any frame runs, to compare with the raised arm.
    const float before = model->BoneWorldPosition("hand_R")->y;
    Frames(18);  // 0.3 s: the arm is up
    EXPECT_GT(model->BoneWorldPosition("hand_R")->y, before + 0.5f);
}

// A template names its animator's controller by path; the controller names its clips by path.
TEST_F(AnimationContentTest, AnimatorControllersAndClipsLoadByPath) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test processes running at the same time apart.
    const fs::path root = fs::temp_directory_path() / ("anim_content_" + std::to_string(::getpid()));
    // The folders come first, since a file stream does not create them. Each stream below is a
    // temporary, closed at the end of its statement, so the files are complete before they are
    // loaded.
    fs::create_directories(root / "Animations/Gift");
    std::ofstream(root / "Animations/Gift/Open.json")
        << R"({"length": 0.5, "curves": [{"path": "Lid", "property": "position.y", "keys": [[0, 0], [0.5, 1]]}]})";
    std::ofstream(root / "Animations/Gift/Gift.json")
        << R"({"states": [{"name": "Closed"}, {"name": "Open", "clip": "Animations/Gift/Open"}],
              "parameters": [{"name": "Open", "type": "trigger"}],
              "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open"}]}]})";
    std::ofstream(root / "Gift.json")
        << R"({"name": "Gift", "components": [{"class": "Animator", "Controller": "Animations/Gift/Gift"}],
              "children": [{"name": "Lid"}]})";
    std::ofstream(root / "Broken.json")
        << R"({"name": "Broken", "components": [{"class": "Animator", "Controller": "Animations/Gift/Nothing"}]})";
    Resources::SetContentRoot(root);

    std::string error;
    auto blueprint = Resources::Load("Gift", error);
    ASSERT_TRUE(blueprint) << error;
    Node* gift = Instantiate(*blueprint);
    auto* animator = gift->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    animator->SetTrigger("Open");
    // 40 frames are about 0.67 s, longer than the 0.5 s clip, so the lid has reached its last key
    // at 1.
    Frames(40);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(gift->Find("Lid")->LocalPosition().y, 1);

    // The bad controller path is reported when the template is loaded, before any node is made,
    // and the message names the path.
    EXPECT_FALSE(Resources::Load("Broken", error));
    EXPECT_NE(error.find("Animations/Gift/Nothing"), std::string::npos) << error;

    // Later tests need the real content root, and the caches are emptied so that they do not get
    // clips or controllers from the folder removed below.
    Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
    AnimatorController::ClearCache();
    AnimationClip::ClearCache();
    fs::remove_all(root);
}

}  // namespace
