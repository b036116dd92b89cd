// The dress-up screen built from its shipped template over dolls made in code: the steps,
// the item buttons and their locks, the hand-over to the room doll and the way back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "app/GameBootstrap.h"
#include "core/IUIManager.h"
#include "core/SingletonRegistry.h"
#include "core/UserData.h"
#include "dolls/DollController.h"
#include "dolls/dressup/CatalogLoader.h"
#include "dolls/dressup/DressUp.h"
#include "dolls/dressup/DressUpController.h"
#include "dolls/dressup/ItemPreview.h"
#include "dolls/dressup/ItemUnlock.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "engine/ui/Canvas.h"
#include "room/GamesManager.h"
#include "room/ItemData.h"
#include "sdk/FirebaseManager.h"
#include "services/EventRecorder.h"
#include "services/LocalRemoteConfig.h"

namespace {

// A navigator that records what the screen asks of it; the rewarded answer is given by the test.
class RecordingNavigator : public IUIManager {
public:
    // Registers itself as the navigator for as long as it lives, so the screen's calls through
    // IUIManager arrive here. The destructor withdraws it again, which keeps a later test from
    // reaching a destroyed object.
    RecordingNavigator() { Install(this); }
    ~RecordingNavigator() override { Uninstall(this); }
    // Runs the callback at once, so whatever the screen does behind the loading picture is
    // finished when the click returns.
    void ShowLoading(Callback callback) override { callback(); }
    void ShowSelectLevel(bool) override {}
    void ShowGamePlay() override { ++gamePlayShown; }
    void BackToGamePlay() override {}
    void BackToSelectRoom() override {}
    void ShowDressUp(int) override {}
    void ShowDrawDress() override {}
    void ShowUIDrawDress() override {}
    void ShowRating() override { ++ratingShown; }
    void ShowDailyReward() override {}
    void ShowSettingPopup() override {}
    void ShowNextCastle() override {}
    // Holds the answer back instead of giving it. The test can thus refuse, grant or delay the
    // reward, and a new request replaces the one held before.
    void ShowUnlockItem(Result callback) override { pendingReward = std::move(callback); }
    bool IsShowPopup() const override { return false; }
    void SetShowPopup(bool) override {}
    void ShowToast(const std::string& message) override { toasts.push_back(message); }
    void ShowBlinkEffect(engine::Node*) override {}
    void DelayShowSplash(Callback) override {}
    void ActiveSplash(bool) override {}
    void SetUpLayerUI(int) override {}
    float SizeCamera() const override { return 6; }

    Result pendingReward;
    std::vector<std::string> toasts;
    int gamePlayShown = 0;
    int ratingShown = 0;
};

class DressUpScreenTest : public ::testing::Test {
protected:
    // The order matters: the settings need their folder, the components must be registered before
    // a template is instantiated, and the world must exist before the delayed calls and the remote
    // configuration that are built on it.
    void SetUp() override {
        SingletonRegistry::ResetAllForTests();
        engine::DataFolder::SetCurrent(_temp.Path());
        engine::Settings::Install(std::make_unique<engine::Settings>(_temp.Path()));
        app::GameBootstrap::RegisterAllComponents();
        engine::Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
        engine::Resources::ClearCache();
        CatalogLoader::ClearCache();
        // The recorder is reached through a static call and is not part of the world, so events of
        // an earlier test would otherwise be counted in this one.
        services::EventRecorder::Analytics().Clear();
        world = std::make_unique<engine::World>();
        calls = std::make_unique<engine::DelayedCalls>(*world);
        engine::Node* cam = world->CreateNode("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 5, -10});
        cam->AddComponent<engine::Camera>()->OrthographicSize = 6;
        canvas = world->CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        games = GamesManager::Instance();
        navigator = std::make_unique<RecordingNavigator>();
        // Analytics events wait for the service to be ready.
        remote = std::make_unique<services::LocalRemoteConfig>(*world);
        PellimarSDK::FirebaseManager::Instance();
        // The service becomes ready while the world ticks. The loop stops as soon as it is, and
        // after three ticks at the latest.
        for (int i = 0; i < 3 && !PellimarSDK::FirebaseManager::IsReady(); ++i) world->Tick();
    }
    void TearDown() override {
        // The delayed calls and the remote configuration were built on the world and have to go
        // before it. Settings and singletons are cleared last, so they are still there while the
        // world's nodes are destroyed.
        navigator.reset();
        calls.reset();
        remote.reset();
        world.reset();
        CatalogLoader::ClearCache();
        engine::Settings::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
    }

    // A room doll with this id and look; it joins the games manager's dolls.
    DollController* AddDoll(int idDoll, int dress = 0, int hair = 0, int hat = 0, int setClothes = 0) {
        engine::Node* n = world->CreateNode("Doll" + std::to_string(idDoll));
        // The id is used as the x position, so dolls with different ids do not stand on top of
        // each other.
        n->SetPosition({1.0f * idDoll, 3, 0});
        auto* doll = n->AddComponent<DollController>();
        ItemData record;
        record.IdDoll = idDoll;
        record.IdDress = dress;
        record.IdDying = hair;
        record.IdHat = hat;
        record.IdLipTick = 1;
        doll->SetDataDoll(record);
        // Picks the set of clothes the screen offers this doll. It is assigned apart from the
        // record, after the record has been applied.
        doll->SetClothes = setClothes;
        games->ListDolls.emplace_back(doll);
        return doll;
    }

    DressUp* Open() {
        // Places the shipped template under the canvas and lets one frame pass before the test
        // uses the screen. A failed load is reported with EXPECT because ASSERT cannot be used in
        // a function that returns a value; the caller then gets null.
        engine::Node* node = engine::Instantiate(std::string_view("Scenes/DressUp"), canvas);
        EXPECT_TRUE(node);
        Frame();
        return node ? node->GetComponent<DressUp>() : nullptr;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world->Tick(1.0f / 60);
    }
    ItemPreview* Button(DressUp& screen, int itemId) {
        // Looks only at active buttons that carry an item, and answers null when the item is not
        // on offer. The search is repeated for each use, since the buttons show other items after
        // a change of step.
        for (auto& b : screen.Buttons())
            if (b && b->GetNode().ActiveSelf() && b->ItemData() && b->ItemData()->ItemID() == itemId) return b.Get();
        return nullptr;
    }
    bool Shown(DressUp& screen, const char* path) {
        // Only the node's own active flag is read, not those of its parents. A path that finds
        // nothing counts as not shown.
        engine::Node* n = screen.GetNode().Find(path);
        return n && n->ActiveSelf();
    }
    DressUpController* Stage() { return DressUpController::Instance(); }

    TempFolder _temp;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::DelayedCalls> calls;
    std::unique_ptr<services::LocalRemoteConfig> remote;
    std::unique_ptr<RecordingNavigator> navigator;
    // Owned by the world, so this pointer is valid only until the world is reset in TearDown.
    engine::Node* canvas = nullptr;
    GamesManager* games = nullptr;
};

// Walks steps 0 to 3, Clothes, Hair, Hat and Accessory, with one step back on the way. The forward
// arrow appears once the current step has a choice, and the fourth move forward finishes the
// screen instead of opening another catalogue.
TEST_F(DressUpScreenTest, FourStepsForwardAndBackShowEachCatalogueAndTheButtonsThatFit) {
    AddDoll(0, 0, 0);
    DressUp* screen = Open();
    ASSERT_TRUE(screen);
    screen->SetDataFor(0);
    ASSERT_TRUE(screen->CatalogOnScreen());
    EXPECT_EQ(screen->CatalogOnScreen()->Name(), "Clothes");
    EXPECT_FALSE(Shown(*screen, "Content/NextCatalog"));  // nothing chosen yet
    EXPECT_FALSE(Shown(*screen, "Content/PreCatalog"));
    ASSERT_TRUE(Button(*screen, 1));
    Button(*screen, 1)->OnClickItem();
    EXPECT_TRUE(Shown(*screen, "Content/NextCatalog"));
    // The choice goes to the copy on the dress-up stage. The room doll receives it only when the
    // screen is left.
    EXPECT_EQ(Stage()->SelectedDoll->IdDress(), 1);

    screen->OnClickNextTab();
    EXPECT_EQ(screen->CatalogOnScreen()->Name(), "Hair");
    EXPECT_TRUE(Shown(*screen, "Content/Variable"));  // the colour panel belongs to the hair step
    EXPECT_TRUE(Shown(*screen, "Content/PreCatalog"));
    screen->OnClickPreTab();
    EXPECT_EQ(screen->CatalogOnScreen()->Name(), "Clothes");
    EXPECT_FALSE(Shown(*screen, "Content/PreCatalog"));
    EXPECT_TRUE(Shown(*screen, "Content/NextCatalog"));  // the doll's dress (1) is chosen again
    // Coming back to the step looks the button up afresh, so this shows that the selection is
    // restored from the doll and not merely left over on an old button.
    EXPECT_TRUE(Button(*screen, 1)->IsSelected());
    screen->OnClickPreTab();  // ignored at the first step
    EXPECT_EQ(screen->Steps().CurrentStep(), 0);

    screen->OnClickNextTab();
    Button(*screen, 2)->OnClickItem();
    screen->OnClickNextTab();
    EXPECT_EQ(screen->CatalogOnScreen()->Name(), "Hat");
    EXPECT_FALSE(Shown(*screen, "Content/Variable"));
    Button(*screen, 0)->OnClickItem();  // no hat completes the hat step
    EXPECT_TRUE(Shown(*screen, "Content/NextCatalog"));
    screen->OnClickNextTab();
    EXPECT_EQ(screen->CatalogOnScreen()->Name(), "Accessory");
    Button(*screen, 1)->OnClickItem();
    screen->OnClickNextTab();
    EXPECT_TRUE(screen->Steps().IsFinished());
    EXPECT_TRUE(Shown(*screen, "Content/Complete"));
    EXPECT_TRUE(Shown(*screen, "Content/Continue"));
    EXPECT_FALSE(Shown(*screen, "Content/List"));
}

// Item 0 is a valid choice at the hat step, where it means no hat. At the dress step it is not
// offered at all, so the step is completed here with dress 1.
TEST_F(DressUpScreenTest, TheEmptyDressLeavesTheDressStepUndone) {
    AddDoll(0, 3);
    DressUp* screen = Open();
    screen->SetDataFor(0);
    ASSERT_TRUE(Button(*screen, 1));
    EXPECT_FALSE(Button(*screen, 0));  // the dress step offers no empty dress
    Button(*screen, 1)->OnClickItem();
    EXPECT_TRUE(Shown(*screen, "Content/NextCatalog"));
}

TEST_F(DressUpScreenTest, SpecialHairColours) {
    AddDoll(0, 1, 1, 0, 5);  // set 5 offers every special style, the blue 81 too
    DressUp* screen = Open();
    screen->SetDataFor(0);
    // Takes the first dress on offer whatever its number, because set 5 decides which dresses
    // there are and the test only needs to get to the hair step.
    Button(*screen, screen->ItemsOnScreen()[0]->ItemID())->OnClickItem();
    screen->OnClickNextTab();
    ASSERT_EQ(screen->CatalogOnScreen()->Name(), "Hair");
    for (int hair : {79, 80, 81, 59, 63}) {
        ItemPreview* b = Button(*screen, hair);
        EXPECT_TRUE(b) << hair;
        if (b) {
            // A click on a locked style would ask for a reward instead of putting it on. The
            // unlock is therefore stored first, and InitItem then makes the button read its lock
            // state again. All three calls belong to the condition.
            if (b->IsLock()) UserData::SetUnlock(b->ItemData()->Name()), ItemUnlock::SaveUnlockData(*b->ItemData()), b->InitItem(b->ItemData());
            b->OnClickItem();
            EXPECT_EQ(Stage()->SelectedDoll->IdHair(), hair);
            EXPECT_TRUE(Shown(*screen, "Content/Variable/Color3")) << hair;
            if (hair == 79 || hair == 80) EXPECT_EQ(Stage()->IdColorHair, 3);
            const auto colour = screen->GetNode().Find("Content/Variable/Tint")->GetComponent<engine::Image>()->GetColor();
            // Comparing two truth values checks both directions: the tint has full blue for style
            // 81 and must not have it for the other four.
            EXPECT_EQ(colour.b == 1.0f, hair == 81) << hair;
        }
    }
}

// The reward answer comes later through a callback, so three cases are played: refused, granted
// with the screen open, and granted after the screen has been destroyed.
TEST_F(DressUpScreenTest, AnAdsItemUnlocksOnlyAfterAWatchedAdEvenIfTheScreenIsGone) {
    AddDoll(0, 1);
    DressUp* screen = Open();
    screen->SetDataFor(0);
    ItemSOPtr locked;
    for (const ItemSOPtr& item : screen->ItemsOnScreen())
        if (item->LockType() == ItemSO::LOCK_TYPE::ADS) {
            locked = item;
            break;
        }
    ASSERT_TRUE(locked);
    Button(*screen, locked->ItemID())->OnClickItem();
    ASSERT_TRUE(navigator->pendingReward);
    // A refusal must change nothing but show the message: the item stays locked and the doll keeps
    // its dress.
    navigator->pendingReward(false);
    EXPECT_TRUE(ItemUnlock::IsLocked(*locked));
    EXPECT_EQ(navigator->toasts, std::vector<std::string>{"No Ads Available!"});
    EXPECT_NE(Stage()->SelectedDoll->IdDress(), locked->ItemID());

    // The first request has been answered, so a second click is needed to make the screen ask
    // again with a new callback.
    Button(*screen, locked->ItemID())->OnClickItem();
    navigator->pendingReward(true);
    EXPECT_FALSE(ItemUnlock::IsLocked(*locked));
    EXPECT_EQ(Stage()->SelectedDoll->IdDress(), locked->ItemID());
    // The button on screen has to drop its lock too, not just the stored state.
    EXPECT_FALSE(Button(*screen, locked->ItemID())->IsLock());

    // The answer for another locked item arrives after the screen is gone.
    ItemSOPtr other;
    // There is no break, so the last locked-by-ad item other than the first one is taken. The
    // pointers can be compared because both come from the same list on screen.
    for (const ItemSOPtr& item : screen->ItemsOnScreen())
        if (item->LockType() == ItemSO::LOCK_TYPE::ADS && item != locked) other = item;
    ASSERT_TRUE(other);
    Button(*screen, other->ItemID())->OnClickItem();
    auto answer = navigator->pendingReward;
    // The node goes immediately and not at the end of the frame, so the answer below really
    // arrives without a screen. The unlock must therefore depend on the item alone and not on a
    // button or the screen.
    world->DestroyImmediate(&screen->GetNode());
    answer(true);
    EXPECT_FALSE(ItemUnlock::IsLocked(*other));
}

TEST_F(DressUpScreenTest, ABonusItemPointsAtTheDailyReward) {
    AddDoll(0, 1);
    DressUp* screen = Open();
    screen->SetDataFor(0);
    // The first bonus item that is still locked is tested and ends the test, so the FAIL at the
    // bottom is reached only when the set has none.
    for (const ItemSOPtr& item : screen->ItemsOnScreen())
        if (item->LockType() == ItemSO::LOCK_TYPE::BONUS && ItemUnlock::IsLocked(*item)) {
            Button(*screen, item->ItemID())->OnClickItem();
            EXPECT_EQ(navigator->toasts.back(), "Open In Daily Reward!");
            // No reward request may have been made: a bonus item cannot be had by watching an ad.
            EXPECT_FALSE(navigator->pendingReward);
            // Stands in for the daily reward, which grants the item by name. The button then has
            // to be initialised again before it takes the click as a choice.
            UserData::SetUnlock(item->Name());
            Button(*screen, item->ItemID())->InitItem(item);
            Button(*screen, item->ItemID())->OnClickItem();
            EXPECT_EQ(Stage()->SelectedDoll->IdDress(), item->ItemID());
            return;
        }
    FAIL() << "set 0 offers no bonus dress";
}

TEST_F(DressUpScreenTest, TheDollIsFoundByItsIdAndOnlyWhatWasChosenIsHandedBack) {
    // The ids differ from the list positions on purpose: id 5 is at position 0 and id 2 at
    // position 1, so a lookup by position would miss the doll asked for below.
    AddDoll(5, 1, 2, 3);
    DollController* second = AddDoll(2, 4, 5, 6);
    DressUp* screen = Open();
    screen->SetDataFor(2);  // id 2 is the second doll, not list position 2
    ASSERT_TRUE(Stage()->SelectedDoll);
    EXPECT_EQ(Stage()->SelectedDoll->IdDoll(), 2);
    Button(*screen, 1)->OnClickItem();  // a new dress; hair and hat steps never reached
    screen->OnClickBack();
    // The dress changes from 4 to 1, while hair 5 and hat 6 stay because their steps were never
    // opened. Handing back the defaults of unopened steps would undress the doll.
    EXPECT_EQ(second->IdDress(), 1);
    EXPECT_EQ(second->IdHair(), 5);
    EXPECT_EQ(second->IdHat(), 6);
    EXPECT_FALSE(games->IsDressUp);
    EXPECT_EQ(navigator->gamePlayShown, 1);
}

TEST_F(DressUpScreenTest, AnUnknownDollGoesBackToTheRoomAndEndsDressUpMode) {
    AddDoll(0);
    // The test opens the screen directly, so the mode is switched on by hand; otherwise the check
    // that it ends would pass without anything having happened.
    games->IsDressUp = true;
    LogCapture log;
    DressUp* screen = Open();
    screen->SetDataFor(9);
    EXPECT_EQ(log.Count("error dress up and back to gameplay"), 1);
    EXPECT_FALSE(games->IsDressUp);
    // One more frame is given for the screen to be removed before the world is searched for it.
    Frame();
    EXPECT_FALSE(world->FindObjectOfType<DressUp>(true));
}

TEST_F(DressUpScreenTest, CopiesAreRebuiltOnlyWhenStaleAndOneDollIsNeverHidden) {
    DollController* only = AddDoll(0, 1);
    (void)only;
    DressUp* screen = Open();
    // Called without an id, this prepares a copy of the room's dolls to choose from, here a single
    // one.
    screen->SetData();
    ASSERT_EQ(Stage()->ListDolls.size(), 1u);
    engine::Ref<DollController> copy = Stage()->ListDolls[0];
    // With one doll, both next and previous lead back to the same copy. Hiding the old one after
    // showing the new one would leave the stage empty.
    screen->OnClickNextDoll(1);
    EXPECT_TRUE(copy->GetNode().ActiveSelf());
    screen->OnClickNextDoll(-1);
    EXPECT_TRUE(copy->GetNode().ActiveSelf());
    screen->OnClickButtonChoose();
    EXPECT_EQ(Stage()->ListDolls[0], copy);  // not replaced by a fresh copy
    // Counts the dolls under the stage as well, since a second copy could be there without being
    // in the list.
    EXPECT_EQ(Stage()->GetNode().GetComponentsInChildren<DollController>(true).size(), 1u);
    screen->OnClickBack();
    Frame();
    // Another visit: the old copies are gone before new ones are made.
    DressUp* again = Open();
    again->SetData();
    again->OnClickButtonChoose();
    // Nodes of the earlier visit get a frame to disappear, so the count covers only what the
    // second visit keeps.
    Frame();
    EXPECT_EQ(Stage()->GetNode().GetComponentsInChildren<DollController>(true).size(), 1u);
}

TEST_F(DressUpScreenTest, ReturningTwiceWithTheSameDollCountsItOnceAndReportsTwice) {
    DollController* doll = AddDoll(0, 1);
    for (int visit = 0; visit < 2; ++visit) {
        DressUp* screen = Open();
        screen->SetDataFor(0);
        // On the second visit the doll already wears dress 2 from the first, and choosing it again
        // must still be reported.
        Button(*screen, 2)->OnClickItem();
        screen->OnClickNextTab();  // the hair step: the doll counts as dressed up
        screen->OnClickBack();
        Frame();
    }
    EXPECT_TRUE(doll->IsDressUp());
    EXPECT_EQ(UserData::CountDollDressUp(), 1);
    int favour = 0;
    // The comparison adds 1 for each matching event. Two visits with dress 2 give two events,
    // although the doll itself is counted once.
    for (const auto& e : services::EventRecorder::Analytics().Log().Entries()) favour += e.Name == "Favor_Dress_2";
    EXPECT_EQ(favour, 2);
}

TEST_F(DressUpScreenTest, PaintedDressesComeFirstAndAreFreedWithTheScreen) {
    AddDoll(0, 1);
    UserData::SetDressDrawCount(37);
    auto picture = engine::Sprite::Create(engine::Texture::FromPixels(4, 4, std::vector<uint8_t>(64, 200)));
    // The same picture is used twice, since the numbers come from the position in the list: with a
    // count of 37 the two entries become 35 and 36, shown newest first.
    games->ListSpriteDressCustom = {picture, picture};
    DressUp* screen = Open();
    screen->SetDataFor(0);
    ASSERT_GE(screen->ItemsOnScreen().size(), 3u);
    EXPECT_EQ(screen->ItemsOnScreen()[0]->ItemID(), 36);
    EXPECT_EQ(screen->ItemsOnScreen()[1]->ItemID(), 35);
    // A weak pointer does not keep the record alive, so it expires only when the screen and
    // everything else that held the painted dress have let go of it.
    std::weak_ptr<const ItemSO> painted = screen->ItemsOnScreen()[0];
    screen->OnClickBack();
    Frame(2);
    EXPECT_TRUE(painted.expired());
}

}  // namespace

namespace {

TEST_F(DressUpScreenTest, FinishingReportsTheLevelAndTheRatingPopupComesAtItsVisit) {
    // The counters are read first and not assumed to be zero, so all later expectations are
    // relative to them.
    const int level = UserData::CompletedLevel(), log = UserData::FirebaseLogDressUp();
    // The three visits finish with the numbers log, log + 1 and log + 2. The popup is set for log
    // + 1, so the expected count after each visit is 0, 1 and 1.
    engine::Settings::Instance().SetInt("rating_location", log + 1);  // the second way back
    engine::Settings::Instance().SetInt("rating_popup", 1);
    AddDoll(0, 1);
    for (int visit = 0; visit < 3; ++visit) {
        DressUp* screen = Open();
        screen->SetDataFor(0);
        for (int step = 0; step < 4; ++step) {
            // The second item on offer is chosen at each step, so the test does not depend on
            // which numbers a catalogue holds.
            Button(*screen, screen->ItemsOnScreen()[1]->ItemID())->OnClickItem();
            screen->OnClickNextTab();
        }
        ASSERT_TRUE(screen->Steps().IsFinished());
        screen->OnClickContinue();
        Frame();
        EXPECT_EQ(navigator->ratingShown, visit >= 1 ? 1 : 0) << visit;  // after the second visit, once
    }
    std::vector<std::string> names;
    for (const auto& e : services::EventRecorder::Analytics().Log().Entries()) names.push_back(e.Name);
    // Each visit must leave both events with its own number, for example level + 2 and log + 2 for
    // the third. Their order in the log does not matter.
    for (int i = 0; i < 3; ++i)
        for (const std::string& event : {"win_level_" + std::to_string(level + i), "Dress_up_finish_" + std::to_string(log + i)})
            EXPECT_NE(std::find(names.begin(), names.end(), event), names.end()) << event;
    EXPECT_EQ(UserData::CompletedLevel(), level + 3);
    EXPECT_EQ(UserData::FirebaseLogDressUp(), log + 3);
    EXPECT_EQ(UserData::IsShowRating(), 1);
}

}  // namespace
