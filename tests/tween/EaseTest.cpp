/*
 * Checks the easing functions without a world: known points on the curves, the ends and middle
 * they share, and the names they are parsed from. Evaluate maps progress to an eased value, while
 * EaseName and EaseFromName convert between an ease and its text.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine::tween;

namespace {

// T is the progress handed to Evaluate, and Expected is the eased value it should return.
struct EasePoint {
    Ease E;
    float T;
    float Expected;
};

class EaseValueTest : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseValueTest, MatchesTheStandardCurve) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(Evaluate(p.E, p.T), p.Expected, 1e-4f) << EaseName(p.E) << " at " << p.T;
}

// An in-out curve squeezes the in curve into its first half: in-out-quad at 0.25 is half of
// in-quad at 0.5, so 0.25 / 2 = 0.125. At 0.5 an out value is one minus its in value, as with
// bounce: 1 - 0.765625 = 0.234375. Back and elastic results may leave [0, 1]; only the progress is
// clamped.
INSTANTIATE_TEST_SUITE_P(
    KnownPoints, EaseValueTest,
    ::testing::Values(
        EasePoint{Ease::Linear, 0.25f, 0.25f},
        EasePoint{Ease::InSine, 0.5f, 0.292893f}, EasePoint{Ease::OutSine, 0.5f, 0.707107f},
        EasePoint{Ease::InOutSine, 0.25f, 0.146447f},
        EasePoint{Ease::InQuad, 0.5f, 0.25f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
        EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
        EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
        EasePoint{Ease::InOutCubic, 0.25f, 0.0625f}, EasePoint{Ease::InOutCubic, 0.75f, 0.9375f},
        EasePoint{Ease::InQuart, 0.5f, 0.0625f}, EasePoint{Ease::OutQuart, 0.5f, 0.9375f},
        EasePoint{Ease::InQuint, 0.5f, 0.03125f}, EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
        EasePoint{Ease::InExpo, 0.5f, 0.03125f}, EasePoint{Ease::OutExpo, 0.5f, 0.96875f},
        EasePoint{Ease::InCirc, 0.5f, 0.133975f}, EasePoint{Ease::OutCirc, 0.5f, 0.866025f},
        EasePoint{Ease::InBack, 0.5f, -0.0876975f}, EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
        EasePoint{Ease::InOutBack, 0.25f, -0.0996818f},
        EasePoint{Ease::InElastic, 0.5f, -0.015625f}, EasePoint{Ease::OutElastic, 0.5f, 1.015625f},
        EasePoint{Ease::OutBounce, 0.5f, 0.765625f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f},
        EasePoint{Ease::InOutBounce, 0.25f, 0.1171875f},
        // The default is the manager's: out-quad.
        EasePoint{Ease::Unset, 0.5f, 0.75f},
        // Progress outside [0, 1] is clamped.
        EasePoint{Ease::OutBack, 1.5f, 1.0f}, EasePoint{Ease::InQuad, -1.0f, 0.0f}));

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndInOutCurvesPassTheMiddle) {
    // Walks the enum by number, so the curves must stay contiguous from Linear to InOutBounce; one
    // added after InOutBounce would not be tested.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f) << EaseName(e);
        // Only the in-out curves are symmetric about the middle; in-quad, for one, is at 0.25
        // there.
        if (std::string_view(EaseName(e)).starts_with("InOut")) {
            EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-4f) << EaseName(e);
        }
    }
}

// Case, separators and a leading "ease" make no difference to the result. An unknown name gives
// nullopt, which stays distinct from "default", a valid name for Unset.
TEST(EaseTest, NamesInTheirUsualSpellings) {
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("out-sine"), Ease::OutSine);
    EXPECT_EQ(EaseFromName("ease in-cubic"), Ease::InCubic);
    EXPECT_EQ(EaseFromName("Ease.InOutSine"), Ease::InOutSine);
    EXPECT_EQ(EaseFromName("IN_BACK"), Ease::InBack);
    EXPECT_EQ(EaseFromName("linear"), Ease::Linear);
    EXPECT_EQ(EaseFromName("default"), Ease::Unset);
    EXPECT_EQ(EaseFromName("wobble"), std::nullopt);
    // Starts at 0 rather than at Linear, so every name in the range has to parse back to its own
    // value.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
        EXPECT_EQ(EaseFromName(EaseName(static_cast<Ease>(i))), static_cast<Ease>(i));
}

}  // namespace
