/*
 * Builds a wardrobe with its button and hint hand and checks when the hand shows and what a click
 * on the button does. The hand follows two stored flags, dressed up and wardrobe clicked, so the
 * tests store them before MakeCloset runs the first frame. The click goes through the DrawDress
 * hook, which is shared by the whole program and is therefore cleared before and after each test.
 */
#include "core/UserData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "props/ClosetManager.h"
#include "props/PropFixture.h"

namespace {

// The wardrobe with its button and hint hand, as castle 3 has it.
class ClosetManagerTest : public PropFixture {
protected:
    void SetUp() override {
        PropFixture::SetUp();
        GamesManager::DrawDress.Clear();
    }
    void TearDown() override {
        // The handler a test sets captures a local of that test by reference, so it must not
        // outlive the test.
        GamesManager::DrawDress.Clear();
        PropFixture::TearDown();
    }
    ClosetManager* MakeCloset() {
        Item* item = MakeItem("Closet", {0, 0, 0}, 3, "Closet");
        engine::Node* canvas = world->CreateNode("Canvas", &item->GetNode());
        button = world->CreateNode("BtnCloset", canvas)->AddComponent<engine::Button>();
        hand = world->CreateNode("Hand", canvas);
        // Hidden to begin with, so a hand seen after the tick was shown by the closet itself.
        hand->SetActive(false);
        auto* closet = item->GetNode().AddComponent<ClosetManager>();
        closet->SetParts(button, hand);
        world->Tick(1.0f / 60);
        return closet;
    }
    engine::Button* button = nullptr;
    engine::Node* hand = nullptr;
};

TEST_F(ClosetManagerTest, TheWardrobeOpensTheDrawDressScreenOnlyWhenSomeoneCanOpenIt) {
    UserData::SetIsDressUp(1);
    ClosetManager* closet = MakeCloset();
    EXPECT_TRUE(closet->IsHandShown()) << "dressed up once, wardrobe never used";

    button->Click();  // no gameplay screen: nothing at all
    EXPECT_EQ(UserData::IsClickCloset(), 0);
    EXPECT_TRUE(closet->IsHandShown());

    int opened = 0;
    // With a handler set, the same click now counts as use: the flag goes from 0 to 1 and the hand
    // goes away.
    GamesManager::DrawDress.Set([&] { ++opened; });
    button->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(UserData::IsClickCloset(), 1);
    EXPECT_FALSE(closet->IsHandShown());
}

TEST_F(ClosetManagerTest, TheHandShowsAfterTheFirstDressUpUntilTheWardrobeIsUsed) {
    struct Case {
        int dressedUp;
        int clicked;
        bool shown;
    };
    for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, false}}) {
        UserData::SetIsDressUp(c.dressedUp);
        UserData::SetIsClickCloset(c.clicked);
        ClosetManager* closet = MakeCloset();
        EXPECT_EQ(closet->IsHandShown(), c.shown) << c.dressedUp << "/" << c.clicked;
        // The old wardrobe goes before the next case builds its own under the same names.
        world->Destroy(&closet->GetNode());
        world->Tick(1.0f / 60);
    }
    // The games manager shows the hand by class name after a dress-up; a used wardrobe hides
    // it again when it is enabled.
    UserData::SetIsDressUp(0);
    UserData::SetIsClickCloset(0);
    ClosetManager* closet = MakeCloset();
    manager->ShowScollHand();
    EXPECT_TRUE(closet->IsHandShown());
    UserData::SetIsClickCloset(1);
    closet->GetNode().SetActive(false);
    closet->GetNode().SetActive(true);
    EXPECT_FALSE(closet->IsHandShown());
}

}  // namespace
