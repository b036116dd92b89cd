/*
 * Checks how a step bar marks its steps for a given current index, through sprite, size, icon
 * visibility and icon scale. The fixture fills the bar's lists by hand with one image and one icon
 * per step, so the same index in both lists means the same step. The tests call SetStatusProcress
 * and read the nodes straight back, with no frame in between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../game_core/GameCoreFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/ProcessBar.h"

namespace {

// The sprite has no texture: the checks need just the name, to tell pictures apart, and the
// region, which gives the size.
engine::SpritePtr Picture(const char* name, float w, float h) {
    auto s = std::make_shared<engine::Sprite>();
    s->Region = engine::Rect{0, 0, w, h};
    s->Name = name;
    return s;
}

class ProcessBarTest : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        engine::Node* canvas = World().CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        engine::Node* node = canvas->CreateChild("ProcessBar");
        node->AddComponent<engine::RectTransform>();
        bar = node->AddComponent<ProcessBar>();
        // The three widths differ, so a step that kept the size of its former picture would fail
        // the native size check.
        bar->_procressDone = Picture("done", 60, 20);
        bar->_procressCurrent = Picture("current", 80, 30);
        bar->_procressNotDone = Picture("notDone", 50, 10);
        for (int i = 0; i < ProcessBar::STEP_PROCRESS; ++i) {
            engine::Node* step = node->CreateChild("Step" + std::to_string(i));
            step->AddComponent<engine::RectTransform>();
            bar->_listStep.emplace_back(step->AddComponent<engine::Image>());
            engine::Node* icon = step->CreateChild("Icon");
            icon->AddComponent<engine::RectTransform>();
            bar->_listIcons.emplace_back(icon);
        }
    }
    ProcessBar* bar = nullptr;
};

TEST_F(ProcessBarTest, StepsBeforeAreDoneTheCurrentShowsAndLaterOnesWait) {
    for (int current = 0; current < ProcessBar::STEP_PROCRESS; ++current) {
        SCOPED_TRACE(current);
        bar->SetStatusProcress(current);
        for (int i = 0; i < ProcessBar::STEP_PROCRESS; ++i) {
            SCOPED_TRACE(i);
            engine::Image* step = bar->_listStep[i].Get();
            engine::Node* icon = bar->_listIcons[i].Get();
            // With current 2, steps 0 and 1 are done, step 2 is current and later ones are not
            // done; icons 0 to 2 show, at scales 0.75, 0.75 and 1.
            const char* expected = i < current ? "done" : (i == current ? "current" : "notDone");
            EXPECT_EQ(step->GetSprite()->Name, expected);
            EXPECT_EQ(step->GetRectTransform()->Size().x, step->GetSprite()->PixelSize().x) << "native size";
            EXPECT_EQ(icon->ActiveSelf(), i <= current);
            if (i <= current) {
                EXPECT_FLOAT_EQ(icon->LocalScale().x, i < current ? 0.75f : 1.0f);
            }
        }
    }
}

TEST_F(ProcessBarTest, GoingBackHidesTheLaterIconsAgainAndMissingPiecesAreSkipped) {
    bar->SetStatusProcress(3);
    bar->SetStatusProcress(1);
    EXPECT_FALSE(bar->_listIcons[2]->ActiveSelf());
    EXPECT_FALSE(bar->_listIcons[3]->ActiveSelf());
    EXPECT_EQ(bar->_listStep[3]->GetSprite()->Name, "notDone");

    // Step 0 takes its child icon with it, so both lists now hold a dead entry at index 0.
    // Dropping the last step also leaves the step list one shorter than the icon list, and the
    // remaining pieces must still be updated.
    World().DestroyImmediate(bar->_listStep[0]->NodePtr());
    bar->_listStep.pop_back();
    bar->SetStatusProcress(2);
    EXPECT_EQ(bar->_listStep[1]->GetSprite()->Name, "done");
    EXPECT_TRUE(bar->_listIcons[2]->ActiveSelf());
}

}  // namespace
