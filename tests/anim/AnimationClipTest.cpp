/*
 * Tests how animation clips are parsed from JSON, sampled, applied to nodes and searched for
 * events. Most tests share the BOUNCE clip, which has linear and step curves, a child path and two
 * events, and check it against values worked out by hand. The last two parse small clips of their
 * own, for the default length and for the error messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"
#include "engine/scene/World.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// A clip that fails to parse marks the test as failed but does not stop it; the test goes on with
// an empty clip.
AnimationClip Parse(const char* text) {
    std::string error;
    auto clip = AnimationClip::FromJson(Json::parse(text), &error);
    EXPECT_TRUE(clip) << error;
    return clip ? *clip : AnimationClip{};
}

// The events are listed out of time order on purpose of the sorting check, and the scale keys mix
// one number for both axes with an [x, y] pair.
const char* BOUNCE = R"({
  "name": "Bounce", "length": 2, "loop": true,
  "curves": [
    {"property": "position.y", "keys": [[0, 0], [1, 2], [2, 0]]},
    {"path": "Lid", "property": "rotation", "interpolation": "step", "keys": [[0, 0], [0.5, 45], [1.5, 90]]},
    {"path": "Lid", "property": "active", "keys": [[0, true], [1, false]]},
    {"property": "scale", "keys": [[0, 1], [2, [3, 5]]]}
  ],
  "events": [{"time": 1.5, "method": "Late"}, {"time": 0.5, "method": "Early", "argument": 7}]
})";

TEST(AnimationClipTest, CurvesSampleLinearAndStepAtKnownTimes) {
    AnimationClip clip = Parse(BOUNCE);
    ASSERT_EQ(clip.Curves.size(), 5u);  // "scale" drives x and y
    // Curves keep their order in the JSON: position.y is 0, the lid's rotation 1 and active 2, and
    // scale fills 3 and 4.
    const AnimationCurve& y = clip.Curves[0];
    const AnimationCurve& rot = clip.Curves[1];
    struct Case { float Time, Y, Rot; };
    // At 1.49 the linear curve is 2 - 2 * 0.49 = 1.02, while the step curve still holds 45 and
    // jumps to 90 at exactly 1.5. Times -1 and 5 lie outside the keys and take the first and last
    // values.
    for (Case c : {Case{0, 0, 0}, {0.25f, 0.5f, 0}, {0.5f, 1, 45}, {1, 2, 45}, {1.49f, 1.02f, 45},
                   {1.5f, 1, 90}, {2, 0, 90}, {5, 0, 90}, {-1, 0, 0}}) {
        EXPECT_NEAR(y.Evaluate(c.Time), c.Y, 1e-4f) << "t=" << c.Time;
        EXPECT_FLOAT_EQ(rot.Evaluate(c.Time), c.Rot) << "t=" << c.Time;
    }
    EXPECT_NEAR(clip.Curves[3].Evaluate(1), 2, 1e-5f);  // scale.x 1 -> 3
    EXPECT_NEAR(clip.Curves[4].Evaluate(1), 3, 1e-5f);  // scale.y 1 -> 5
}

TEST(AnimationClipTest, ApplySetsTheNodeAndNamedChildren) {
    World world;
    Node* root = world.CreateNode("Box");
    Node* lid = root->CreateChild("Lid");
    root->SetLocalPosition({7, 0, 3});
    AnimationClip clip = Parse(BOUNCE);
    clip.Apply(*root, 0.5f);
    EXPECT_FLOAT_EQ(root->LocalPosition().x, 7) << "unkeyed channels keep their value";
    EXPECT_FLOAT_EQ(root->LocalPosition().y, 1);
    EXPECT_FLOAT_EQ(root->LocalPosition().z, 3);
    EXPECT_FLOAT_EQ(lid->LocalRotation(), 45);
    EXPECT_TRUE(lid->ActiveSelf());
    // The false key at 1 has been passed, so the lid is off. 1.25 of 2 s is 0.625 of the way from
    // scale 1 to 3.
    clip.Apply(*root, 1.25f);
    EXPECT_FALSE(lid->ActiveSelf());
    EXPECT_FLOAT_EQ(root->LocalScale().x, 1 + 2 * 0.625f);
}

TEST(AnimationClipTest, LocalTimeWrapsWhenLoopingAndHoldsTheEndOtherwise) {
    AnimationClip clip = Parse(BOUNCE);
    EXPECT_NEAR(clip.LocalTime(2.5), 0.5f, 1e-6f);
    // A whole number of loops gives the start, 0, and not the end, 2.
    EXPECT_NEAR(clip.LocalTime(4.0), 0.0f, 1e-6f);
    clip.Loop = false;
    EXPECT_FLOAT_EQ(clip.LocalTime(2.5), 2);
    EXPECT_FLOAT_EQ(clip.LocalTime(0.3), 0.3f);
}

TEST(AnimationClipTest, EventsAreCollectedInTimeOrderAcrossLoops) {
    AnimationClip clip = Parse(BOUNCE);
    ASSERT_EQ(clip.Events.size(), 2u);
    EXPECT_EQ(clip.Events[0].Method, "Early");
    // The number 7 in the JSON arrives as text.
    EXPECT_EQ(clip.Events[0].Argument, "7");
    auto names = [&](double from, double to, bool includeFrom) {
        std::vector<const AnimationEvent*> out;
        clip.CollectEvents(from, to, includeFrom, out);
        std::string s;
        for (auto* e : out) s += e->Method + " ";
        return s;
    };
    EXPECT_EQ(names(0, 0.5, true), "Early ");
    EXPECT_EQ(names(0.5, 1.0, false), "") << "an event at the range start already fired";
    // With a length of 2 the events fall at 0.5, 1.5, 2.5, 3.5 and 4.5, all inside the range.
    // Without looping only the first two remain.
    EXPECT_EQ(names(0.4, 4.6, false), "Early Late Early Late Early ");
    clip.Loop = false;
    EXPECT_EQ(names(0.4, 4.6, false), "Early Late ");
}

TEST(AnimationClipTest, LengthDefaultsToTheLastKeyOrEvent) {
    AnimationClip clip = Parse(R"({"curves": [{"property": "alpha", "keys": [[0, 1], [0.75, 0]]}],
                                   "events": [{"time": 1.25, "method": "Done"}]})");
    // The event at 1.25 lies after the last key at 0.75, so it sets the length.
    EXPECT_FLOAT_EQ(clip.Length, 1.25f);
    EXPECT_FALSE(clip.Loop);
}

TEST(AnimationClipTest, MalformedClipsAreRefusedWithAReason) {
    struct Case { const char* Json; const char* Reason; };
    const Case cases[] = {
        {R"([])", "object"},
        {R"({"curves": [{"property": "position.z", "keys": [[0, 1]]}]})", "unknown property"},
        {R"({"curves": [{"property": "rotation", "keys": []}]})", "keys"},
        {R"({"curves": [{"property": "rotation", "keys": [[-1, 0]]}]})", "0 or more"},
        {R"({"curves": [{"property": "rotation", "keys": [[0, "x"]]}]})", "number"},
        {R"({"curves": [{"property": "color", "keys": [[0, "#12"]]}]})", "color"},
        {R"({"curves": [{"property": "position", "keys": [[0, 1]]}]})", "[x, y]"},
        {R"({"curves": [{"property": "rotation", "interpolation": "cubic", "keys": [[0, 1]]}]})", "interpolation"},
        {R"({"events": [{"time": 1}]})", "method"},
        {R"({"length": -2})", "length"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimationClip::FromJson(Json::parse(c.Json), &error)) << c.Json;
        // The reason is a fragment looked for in the message, so the rest of the wording may
        // change without breaking the test.
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Json << " -> " << error;
    }
}

}  // namespace
