/*
 * Drives the dressing sequence through its public calls: Choose records a pick for the shown step,
 * Next and Previous move between steps, and the counters and button states are then read back. Two
 * positions are kept apart: Step is the furthest one reached, while CurrentStep is the one on
 * show, which IndexTab and ProgressStatus follow. The cases build their own DressUpSteps, so no
 * state passes between them. The camera table is read from a static function and needs no
 * instance.
 */
#include <gtest/gtest.h>

#include "dolls/dressup/DressUpSteps.h"

namespace {

TEST(DressUpStepsTest, FourStepsForwardFinishAndTheBarFollows) {
    DressUpSteps steps;
    // Three rounds lead from step 0 to step 3. Next returns false although it moves on, because
    // its result reports the finish, not a successful move.
    for (int i = 0; i < 3; ++i) {
        steps.Choose(7, false);
        EXPECT_TRUE(steps.AfterChoice().Next);
        EXPECT_FALSE(steps.Next());
        EXPECT_EQ(steps.Step(), i + 1);
        EXPECT_EQ(steps.CurrentStep(), i + 1);
        EXPECT_EQ(steps.IndexTab(), i + 1);
        EXPECT_EQ(steps.ProgressStatus(), i + 1);
        EXPECT_FALSE(steps.IsSelected());  // a new step starts with nothing chosen
    }
    // Id 0 is the empty item; it completes step 3 only because the second argument is true.
    steps.Choose(0, true);
    EXPECT_TRUE(steps.Next());
    EXPECT_TRUE(steps.IsFinished());
    EXPECT_EQ(steps.Step(), 4);
    EXPECT_EQ(steps.ProgressStatus(), 3);  // the finish moves no status on
    EXPECT_FALSE(steps.Next());
    EXPECT_FALSE(steps.Previous());
}

TEST(DressUpStepsTest, BackAndForthKeepsTheFurthestStep) {
    DressUpSteps steps;
    steps.Choose(7, false);
    steps.Next();
    steps.Choose(12, false);
    steps.Next();  // on step 2, furthest 2
    ASSERT_TRUE(steps.Previous());
    ASSERT_TRUE(steps.Previous());
    EXPECT_EQ(steps.CurrentStep(), 0);
    EXPECT_EQ(steps.IndexTab(), 0);
    EXPECT_EQ(steps.Step(), 2);
    EXPECT_EQ(steps.ProgressStatus(), 0);
    // "Previous" on the first step is ignored: nothing goes below 0.
    EXPECT_FALSE(steps.Previous());
    EXPECT_EQ(steps.IndexTab(), 0);
    EXPECT_EQ(steps.ProgressStatus(), 0);
    // Going on from an earlier step does not push the furthest step.
    steps.Choose(7, false);
    steps.Next();
    EXPECT_EQ(steps.Step(), 2);
    EXPECT_EQ(steps.CurrentStep(), 1);
}

TEST(DressUpStepsTest, TheEmptyItemCompletesOnlyTheHatAndAccessorySteps) {
    // The step alone does not let id 0 count: the flag passed to Choose does, as rows {1, 0,
    // false} and {2, 0, true} show.
    struct Case { int furthestStep; int id; bool hatOrAccessory; bool selected; } cases[] = {
        {0, 0, false, false}, {0, 7, false, true}, {1, 0, false, false},
        {2, 0, true, true},   {3, 0, true, true},  {2, 4, true, true},
    };
    for (const Case& c : cases) {
        DressUpSteps steps;
        for (int i = 0; i < c.furthestStep; ++i) {
            steps.Choose(1, false);
            steps.Next();
        }
        steps.Choose(c.id, c.hatOrAccessory);
        EXPECT_EQ(steps.IsSelected(), c.selected) << c.furthestStep << "/" << c.id;
        EXPECT_EQ(steps.AfterChoice().Next, c.selected) << c.furthestStep << "/" << c.id;
    }
}

TEST(DressUpStepsTest, ButtonsOnAnEarlierStepAndOnReturn) {
    DressUpSteps steps;
    EXPECT_FALSE(steps.AfterChoice().Previous);
    steps.Choose(7, false);
    steps.Next();
    EXPECT_TRUE(steps.AfterReturn().Previous);
    EXPECT_FALSE(steps.AfterReturn().Next);  // nothing chosen on the new step yet
    steps.Previous();
    steps.Choose(7, false);  // the doll's dress is chosen again for it
    EXPECT_TRUE(steps.AfterChoice().Next);
    // The furthest step is 1 by now, yet the Previous button goes by the shown step, which is 0
    // again.
    EXPECT_FALSE(steps.AfterChoice().Previous);
    EXPECT_TRUE(steps.AfterReturn().Next);
    EXPECT_FALSE(steps.AfterReturn().Previous);
}

TEST(DressUpStepsTest, CameraShotsPerStep) {
    // With complete set, the step and the tablet flag make no difference: both rows give 2 and
    // 7.5. Otherwise a tablet adds 1 to the size, as in 7 to 8 on step 0.
    struct Case { bool complete; int step; bool tablet; float y; float size; bool dressed; } cases[] = {
        {true, 4, false, 2, 7.5f, false}, {true, 1, true, 2, 7.5f, false},
        {false, 0, false, 0.25f, 7, false}, {false, 0, true, 0.25f, 8, false},
        {false, 1, false, 2, 6, true},    {false, 2, true, 2, 7, false},
        {false, 3, false, 0, 8, false},   {false, 3, true, 0, 9, false},
    };
    for (const Case& c : cases) {
        auto shot = DressUpSteps::CameraFor(c.complete, c.step, 6, c.tablet);
        ASSERT_TRUE(shot);
        EXPECT_FLOAT_EQ(shot->Y, c.y) << c.step;
        EXPECT_FLOAT_EQ(shot->Size, c.size) << c.step;
        EXPECT_EQ(shot->CountsAsDressed, c.dressed) << c.step;
    }
    // Step 4 has a shot only when complete is true, as in the first row above.
    EXPECT_FALSE(DressUpSteps::CameraFor(false, 4, 6, false));
    EXPECT_FALSE(DressUpSteps::CameraFor(false, -1, 6, false));
}

}  // namespace
