/*
 * Tests skeletal models built from one small JSON doll: how skins are combined and shown, how
 * animations on tracks pose bones and slots, when completion callbacks run, and where bones end up
 * in the world. The fixture parses the doll anew for a test and gives it to a component on a node.
 * Time moves either through world ticks of 1/60 s or, where a test needs an exact time, by calling
 * Advance on the model directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/scene/World.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// A tiny doll: an arm with a hand, a body, a hat and a hand slot.
const char* DOLL = R"({
  "name": "TinyDoll",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1},
    {"name": "hand_R", "parent": "arm", "x": 1}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hat", "bone": "root", "attachment": "hat", "color": "#ffffff80"},
    {"name": "hand", "bone": "hand_R"}
  ],
  "skins": {
    "default": {"body": {"body": {"sprite": "Sprites/Body0", "width": 1, "height": 2}}},
    "Female": {"body": {"body": {"sprite": "Sprites/BodyF", "width": 1, "height": 2}},
               "hat": {"hat": {"sprite": "Sprites/HatNone"}}},
    "Head/Head01": {"hat": {"hat": {"sprite": "Sprites/Hat01", "y": 0.5, "rotation": 10}}},
    "Hand-R/Hand-R02": {"hand": {"cup": {"sprite": "Sprites/Cup"}}}
  },
  "animations": {
    "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "Lift-R": {"duration": 0.5,
               "bones": {"arm": {"rotate": [{"time": 0, "angle": 20}]}},
               "slots": {"hand": {"attachment": [{"time": 0, "name": "cup"}]},
                         "hat": {"color": [{"time": 0, "color": "#ff0000ff", "curve": "stepped"},
                                           {"time": 0.4, "color": "#00ff00ff"}]}}},
    "hold": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 10}]},
                       "hand_R": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 2}]}}}
  }
})";

// A refused skeleton is recorded as a failure without stopping, and an empty one is returned in
// its place, so callers get a non-null pointer.
std::shared_ptr<const SkeletonData> Doll() {
    std::string error;
    auto data = SkeletonData::FromJson(Json::parse(DOLL), &error);
    EXPECT_TRUE(data) << error;
    return std::make_shared<const SkeletonData>(data ? std::move(*data) : SkeletonData{});
}

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = Doll();
        node = world.CreateNode("Doll");
        // An offset on all three axes keeps world positions distinct from model ones.
        node->SetPosition({2, 3, -1});
        model = node->AddComponent<SkeletonAnimation>();
        model->SetSkeletonData(data);
    }
    void Frames(int n) { for (int i = 0; i < n; ++i) world.Tick(); }
    // Looks the slot up by name and returns the attachment it shows at this moment. The result is
    // null for a slot that shows nothing, so follow the pointer only where the test expects an
    // attachment.
    const SkeletonAttachment* Shown(const char* slot) {
        return model->GetSkeleton()->AttachmentOf(data->FindSlot(slot));
    }

    World world;
    std::shared_ptr<const SkeletonData> data;
    Node* node = nullptr;
    SkeletonAnimation* model = nullptr;
};

TEST_F(SkeletonTest, ComposedSkinTakesTheLaterEntryForTheSameSlotAndName) {
    Skin skin("character-base");
    skin.AddSkin(*model->FindSkin("Female"));
    skin.AddSkin(*model->FindSkin("Head/Head01"));
    skin.AddSkin(*model->FindSkin("Hand-R/Hand-R02"));
    // Entries are keyed by slot and attachment name. Female brings body and hat, Head01 replaces
    // that hat, and Hand-R02 adds the cup: 2 + 0 + 1 = 3.
    EXPECT_EQ(skin.Count(), 3u) << "body, the replaced hat and the cup";
    const SkeletonAttachment* hat = skin.GetAttachment(data->FindSlot("hat"), "hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->SpritePath, "Sprites/Hat01");
    EXPECT_FLOAT_EQ(hat->Offset.y, 0.5f);
    EXPECT_EQ(skin.AddedSkinNames(), (std::vector<std::string>{"Female", "Head/Head01", "Hand-R/Hand-R02"}));

    // A skin added on top of a composed one (the combined skin) keeps its entries.
    Skin combined("character-combined");
    combined.AddSkin(skin);
    combined.AddSkin(*model->FindSkin("Female"));
    EXPECT_EQ(combined.GetAttachment(data->FindSlot("hat"), "hat")->SpritePath, "Sprites/HatNone");
    EXPECT_EQ(skin.GetAttachment(data->FindSlot("hat"), "hat")->SpritePath, "Sprites/Hat01") << "sources unchanged";
}

TEST_F(SkeletonTest, SlotsShowTheSkinsAttachmentsAfterTheSetupPose) {
    EXPECT_EQ(Shown("body")->SpritePath, "Sprites/Body0") << "the default skin before any other";
    // The slot names a hat, but the default skin has no entry for it.
    EXPECT_EQ(Shown("hat"), nullptr);
    Skin skin("character-combined");
    skin.AddSkin(*model->FindSkin("Head/Head01"));
    model->SetSkin(&skin);
    model->SetSlotsToSetupPose();
    EXPECT_EQ(Shown("hat")->SpritePath, "Sprites/Hat01");
    EXPECT_EQ(Shown("body")->SpritePath, "Sprites/Body0") << "missing entries fall back on the default skin";
    EXPECT_EQ(Shown("hand"), nullptr) << "no setup attachment";
    // Slots keep the order of the JSON, so index 1 is the hat; its alpha is hex 80, or 128 of 255.
    EXPECT_FLOAT_EQ(model->GetSkeleton()->Slots()[1].Tint.a, 128.0f / 255) << "setup colour";

    skin.Clear();
    EXPECT_EQ(Shown("hat")->SpritePath, "Sprites/Hat01") << "the skeleton holds its own copy";
    EXPECT_TRUE(model->SetSkin("Female"));
    // No setup-pose call comes between, so changing the skin must itself renew what the body slot
    // shows.
    EXPECT_EQ(Shown("body")->SpritePath, "Sprites/BodyF");
}

TEST_F(SkeletonTest, MissingSkinAndAnimationNamesYieldNothingAndAreLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(model->FindSkin("Hair/Hair99/Hair99a"), nullptr);
    EXPECT_EQ(model->FindSkin("Hair/Hair99/Hair99a"), nullptr);
    // Three lookups through two methods share one log line for the same name.
    EXPECT_FALSE(model->SetSkin("Hair/Hair99/Hair99a"));
    EXPECT_EQ(log.Count("Hair/Hair99/Hair99a"), 1);

    EXPECT_TRUE(model->SetAnimation(0, "wave", true));
    EXPECT_FALSE(model->SetAnimation(0, "Dance", false));
    EXPECT_FALSE(model->SetAnimation(0, "Dance", false));
    EXPECT_EQ(model->CurrentAnimationName(0), "wave") << "the track keeps what it played";
    EXPECT_EQ(log.Count("\"Dance\""), 1);
}

TEST_F(SkeletonTest, NonLoopingAnimationCompletesOnceAndHoldsItsName) {
    std::vector<std::string> done;
    ASSERT_TRUE(model->SetAnimation(0, "Lift-R", false, [&](int track, const std::string& name) {
        done.push_back(std::to_string(track) + ":" + name);
    }));
    // Lift-R lasts 0.5 s, so frame 29 is before its end and frame 31, at 0.517 s, after it.
    Frames(29);  // 0.483 s
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(model->IsTrackComplete(0));
    Frames(2);
    EXPECT_EQ(done, (std::vector<std::string>{"0:Lift-R"}));
    // This further second would bring two more completions if the track looped.
    Frames(60);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_TRUE(model->IsTrackComplete(0));
    EXPECT_EQ(model->CurrentAnimationName(0), "Lift-R");
    EXPECT_EQ(Shown("hand"), nullptr) << "cup is in no skin the model wears";
}

TEST_F(SkeletonTest, LoopingAnimationCompletesEveryLoopAndCallbacksMayChainAnimations) {
    int loops = 0;
    model->SetAnimation(0, "wave", true, [&](int, const std::string&) { ++loops; });
    // wave states no duration; its last key at 1 s makes the loop 1 s long, with ends at 1, 2 and
    // 3 s.
    Frames(185);  // 3.08 s
    EXPECT_EQ(loops, 3);

    // A completion that starts the next animation (play once, then idle).
    std::vector<std::string> order;
    model->OnComplete = [&](int, const std::string& name) { order.push_back(name); };
    // The callback replaces the animation on the very track that is completing, and OnComplete
    // must still receive the finished name, Lift-R. After 40 frames wave has run about 0.17 s, too
    // short to add a second entry.
    model->SetAnimation(0, "Lift-R", false, [&](int, const std::string&) { model->SetAnimation(0, "wave", true); });
    Frames(40);
    EXPECT_EQ(model->CurrentAnimationName(0), "wave");
    EXPECT_EQ(order, (std::vector<std::string>{"Lift-R"}));
}

TEST_F(SkeletonTest, AnimationsPoseBonesAndSlots) {
    Skin skin("s");
    skin.AddSkin(*model->FindSkin("Hand-R/Hand-R02"));
    model->SetSkin(&skin);
    model->SetAnimation(0, "Lift-R", false);
    Frames(1);
    EXPECT_EQ(Shown("hand")->SpritePath, "Sprites/Cup") << "attachment key";
    const auto& hat = model->GetSkeleton()->Slots()[1].Tint;
    // One tick in, a linear blend could already be about 4% green (0.0167 / 0.4), so the key has
    // to hold exact red.
    EXPECT_EQ(hat, (Color{1, 0, 0, 1})) << "a stepped colour key holds";
    Frames(29);  // 0.5 s: past the second colour key
    EXPECT_EQ(model->GetSkeleton()->Slots()[1].Tint, (Color{0, 1, 0, 1}));
    EXPECT_NEAR(*model->GetSkeleton()->BoneRotation("arm"), 20, 1e-4f);
}

TEST_F(SkeletonTest, BoneWorldPositionFollowsTheAnimationAndTheNode) {
    auto hand = model->BoneWorldPosition("hand_R");
    ASSERT_TRUE(hand);
    // Arm and hand each add 1 along x, giving (2, 0) in the model; the node at (2, 3) makes it (4,
    // 3).
    EXPECT_NEAR(hand->x, 4, 1e-5f);
    EXPECT_NEAR(hand->y, 3, 1e-5f);
    EXPECT_FLOAT_EQ(hand->z, -1);

    model->SetAnimation(0, "wave", false);
    model->Advance(0.5f);  // arm at 45 degrees
    hand = model->BoneWorldPosition("hand_R");
    // The arm's origin stays at x = 1 and the hand circles it: model (1 + cos 45, sin 45), then
    // the node's (2, 3) is added.
    EXPECT_NEAR(hand->x, 2 + 1 + std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hand->y, 3 + std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(*model->BoneWorldRotation("hand_R"), 45, 1e-3f);

    node->SetLocalScale({2, 2, 1});
    node->SetRotation(90);
    model->Advance(0.75f);  // held at the end, arm at 90: hand at model (1, 1) -> rotated and doubled (-2, 2)
    hand = model->BoneWorldPosition("hand_R");
    // The track has reached 1.25 s of a 1 s animation that doesn't loop, so the last key holds.
    // Adding the node's (2, 3) to (-2, 2) gives (0, 5).
    EXPECT_NEAR(hand->x, 0, 1e-4f);
    EXPECT_NEAR(hand->y, 5, 1e-4f);
    EXPECT_FALSE(model->BoneWorldPosition("hand_L"));
}

TEST_F(SkeletonTest, HigherTracksOverrideWhatTheyKey) {
    model->SetAnimation(0, "wave", true);
    model->SetAnimation(1, "hold", true);
    model->Advance(0.5f);
    // wave alone would put the arm at 45 degrees; the single key of hold replaces that angle
    // rather than adding to it.
    EXPECT_NEAR(*model->GetSkeleton()->BoneRotation("arm"), 10, 1e-4f) << "track 1 wins the arm";
    EXPECT_EQ(model->CurrentAnimationName(0), "wave");
    EXPECT_EQ(model->CurrentAnimationName(1), "hold");
    model->ClearTrack(1);
    model->Advance(0.25f);
    // Track 0 kept its time while overridden: 0.5 + 0.25 = 0.75 s, and 0.75 * 90 = 67.5 degrees.
    EXPECT_NEAR(*model->GetSkeleton()->BoneRotation("arm"), 67.5f, 1e-3f) << "back to track 0 alone";
    EXPECT_EQ(model->CurrentAnimationName(1), "");
}

TEST(SkeletonDataTest, MalformedSkeletonsAreRefusedWithAReason) {
    struct Case { const char* Json; const char* Reason; };
    // Each text parses as JSON, so the refusal comes from FromJson, and the reason is a fragment
    // of its message. Among the rules: a parent stands before its child, bone names are unique,
    // references to bones and slots resolve, and a key has a time.
    const Case cases[] = {
        {R"({"slots": []})", "bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "listed before"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "twice"},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "numbers"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", "no bone"},
        {R"({"bones": [{"name": "a"}], "skins": {"default": {"s": {}}}})", "no slot"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": {"default": {"s": {"x": {"width": -1}}}}})", "sizes"},
        {R"({"bones": [{"name": "a"}], "animations": {"idle": {"bones": {"b": {"rotate": [{"time": 0}]}}}}})", "no such bone"},
        {R"({"bones": [{"name": "a"}], "animations": {"idle": {"bones": {"a": {"shear": [{"time": 0}]}}}}})", "unknown timeline"},
        {R"({"bones": [{"name": "a"}], "animations": {"idle": {"bones": {"a": {"rotate": [{"angle": 3}]}}}}})", "time"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SkeletonData::FromJson(Json::parse(c.Json), &error)) << c.Json;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Json << " -> " << error;
    }
}

}  // namespace
