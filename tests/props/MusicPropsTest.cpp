/*
 * Taps the music castle's props through their pointer handlers and checks what changes: the
 * animation, the tune playing, the notes, flame or light shown, and the unlocks that are kept. The
 * props are built from room templates by path, while the fixture supplies the world, the manager,
 * the audio and the answer the next ad will give. Lockable props save their opening under a key,
 * so a second copy built in the same test stands for a later visit. The stage's record player
 * depends on a separate stage prop and on the dolls in that stage's child list, so the order of
 * list changes and calls matters there.
 */
#include <functional>
#include <string>

#include "core/UserData.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Settings.h"
#include "props/CandleController.h"
#include "props/ChandelierController.h"
#include "props/LampController.h"
#include "props/MusicPropsFixture.h"
#include "props/PantingController.h"
#include "props/PianoController.h"
#include "props/StageController.h"
#include "props/VinylBirthday.h"
#include "props/VinylController.h"
#include "services/EventRecorder.h"

namespace {

// Stops at the first entry with this name, so it tells that an event was logged at some time, not
// how often or by which tap. Each case therefore needs an event name of its own.
bool Logged(const std::string& name) {
    for (const auto& e : services::EventRecorder::Analytics().Log().Entries())
        if (e.Name == name) return true;
    return false;
}

// A locked prop of the music castle and what a tap on it shows.
struct Unlockable {
    // Path given to Instantiate; it also labels the case in failure messages.
    const char* Template;
    const char* OpenKey;
    const char* Event;
    const char* OpenAnimation;  // right after the reward
    // Hands the controller out as a pointer handler, so one loop can press props of different
    // classes.
    std::function<engine::IPointerHandler*(engine::Node&)> Handler;
    // Looks the controller up and reads its animation at each call, so the same function serves
    // before and after a tap.
    std::function<std::string(engine::Node&)> Animation;
};

}  // namespace

class MusicPropsTest : public MusicPropsFixture {
protected:
    // Runs one frame after building, so what a prop sets up in its first frame is done before the
    // test reads it. A template that fails to load comes back as null, which the caller has to
    // check.
    engine::Node* MakeNode(const std::string& path) {
        engine::Node* n = engine::Instantiate(path);
        world->Tick(1.0f / 60);
        return n;
    }
};

// Each prop goes through the same three taps: one with a failing ad, one with a watched ad, and
// one after it is open. The failing tap comes first, as an opened prop cannot be locked again
// within the test.
TEST_F(MusicPropsTest, ALockedPropOpensOnlyAfterAWatchedAdAndForGood) {
    StartAnalytics();
    const Unlockable cases[] = {
        {"DataInRoom/DataRoom04/Piano", "isOpenPiano", "Click_Piano", "play_music1",
         [](engine::Node& n) -> engine::IPointerHandler* { return n.GetComponent<PianoController>(); },
         [](engine::Node& n) { return n.GetComponent<PianoController>()->Animation(); }},
        {"DataInRoom/DataRoom04/Painting", "isOpenPanting", "Click_Panting", "open",
         [](engine::Node& n) -> engine::IPointerHandler* { return n.GetComponent<PantingController>(); },
         [](engine::Node& n) { return n.GetComponent<PantingController>()->Animation(); }},
    };
    // Runs across both cases because the stored count is not reset between them: the piano brings
    // it to 1 and the painting to 2.
    int unlocked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Template);
        engine::Node* n = MakeNode(c.Template);
        ASSERT_TRUE(n);
        EXPECT_EQ(c.Animation(*n), "lock");

        AdsAnswer(false);
        // A failed ad must leave no trace but the toast: the key, the animation, the count and the
        // log are all checked for no change.
        c.Handler(*n)->OnPointerDown(PointerAt(n->Position()));
        EXPECT_TRUE(Toasted(PropUnlock::NO_ADS_TOAST));
        EXPECT_FALSE(PropUnlock::IsOpen(c.OpenKey));
        EXPECT_EQ(c.Animation(*n), "lock");
        EXPECT_EQ(UserData::CountItemUnLock(), unlocked);
        EXPECT_FALSE(Logged(c.Event));

        AdsAnswer(true);
        Run(0.7f);  // past the toast's block
        c.Handler(*n)->OnPointerDown(PointerAt(n->Position()));
        EXPECT_TRUE(PropUnlock::IsOpen(c.OpenKey));
        EXPECT_EQ(c.Animation(*n), c.OpenAnimation);
        // Raises the expected count in the same step, so the next case starts from the new total.
        EXPECT_EQ(UserData::CountItemUnLock(), ++unlocked);
        EXPECT_TRUE(Logged(c.Event));

        // A later tap asks for no ad: an ad way that would fail changes nothing.
        AdsAnswer(false);
        Run(2.1f);
        c.Handler(*n)->OnPointerDown(PointerAt(n->Position()));
        // Only the key and the count are checked after the third tap. The animation may rightly
        // have moved on, since an open piano switches to its second tune when tapped.
        EXPECT_TRUE(PropUnlock::IsOpen(c.OpenKey));
        EXPECT_EQ(UserData::CountItemUnLock(), unlocked);
    }
}

TEST_F(MusicPropsTest, TheUnlockedPianoPlaysTheFirstTuneThenTheSecondAndKeepsSwitching) {
    AdsAnswer(true);
    auto* piano = Make<PianoController>("DataInRoom/DataRoom04/Piano");
    ASSERT_TRUE(piano);
    EXPECT_TRUE(piano->IsLocked());
    const std::string roomMusic = Music();
    // The ad answers at once, so this single press both unlocks the piano and starts its tune.
    Press(*piano);
    EXPECT_EQ(Music(), "PIANO_1") << "the unlock plays the first tune";
    EXPECT_EQ(piano->Animation(), "play_music1");
    Press(*piano);
    EXPECT_EQ(Music(), "PIANO_2");
    EXPECT_EQ(piano->Animation(), "play_music2");
    Press(*piano);
    EXPECT_EQ(Music(), "PIANO_1");
    EXPECT_FALSE(piano->CheckDrag()) << "a press never picks the piano up";

    // On the next visit the open piano shows its first tune and the first tap switches.
    auto* again = Make<PianoController>("DataInRoom/DataRoom04/Piano");
    // Nothing is passed from the first piano to this one, so it can know it is open only from what
    // was saved.
    EXPECT_FALSE(again->IsLocked());
    EXPECT_EQ(again->Animation(), "play_music1");
    Press(*again);
    // This copy has played nothing itself, yet its first tap gives tune 2: an open piano counts
    // tune 1 as already chosen.
    EXPECT_EQ(Music(), "PIANO_2");
}

// The player is told of each arrival before the doll is put in the stage's list, and of each
// departure after it is taken out. On a departure the list therefore holds just the dolls that
// remain, and the song stops only when it is empty.
TEST_F(MusicPropsTest, TheStageSongStartsWithTheFirstDollAndStopsWhenTheLastHasLeft) {
    auto* stage = Make<StageController>("DataInRoom/DataRoom04/Stage");
    auto* vinyl = Make<VinylController>("DataInRoom/DataRoom04/StageVinyl");
    ASSERT_TRUE(stage && vinyl);
    audio->PlayMusic(5);
    // Kept because the stage song replaces it and the last departure must bring back this very
    // tune.
    const std::string roomMusic = Music();
    Item* stageItem = stage->OwnItem();
    Item* a = MakeRider("DollA", stageItem->GetNode().Position());
    Item* b = MakeRider("DollB", stageItem->GetNode().Position());

    vinyl->IsOnStage(true);  // the first doll arrives
    stageItem->ListChild().emplace_back(a);
    EXPECT_TRUE(vinyl->IsPlaying());
    EXPECT_EQ(Music(), "STAGE");
    EXPECT_TRUE(vinyl->GetNode().Find("Notes")->ActiveSelf());
    audio->BgMusic()->Pause();  // a restart would play it again
    vinyl->IsOnStage(true);      // the second doll
    stageItem->ListChild().emplace_back(b);
    EXPECT_TRUE(audio->BgMusic()->IsPaused()) << "a second doll restarts nothing";
    audio->BgMusic()->UnPause();

    stageItem->ListChild().erase(stageItem->ListChild().begin());  // one leaves
    // One doll is still listed at this call, so the request to stop must be turned down.
    vinyl->IsOnStage(false);
    EXPECT_TRUE(vinyl->IsPlaying());
    EXPECT_EQ(Music(), "STAGE");
    stageItem->ListChild().clear();  // the last leaves
    vinyl->IsOnStage(false);
    EXPECT_FALSE(vinyl->IsPlaying());
    EXPECT_EQ(Music(), roomMusic);
    EXPECT_FALSE(vinyl->GetNode().Find("Notes")->ActiveSelf());

    // Reached by class name as the dolls reach it.
    manager->IsOnStage = true;
    // The call names no player, so the manager has to find it; the flag set just before tells it
    // that a doll is arriving.
    manager->DollInStage();
    EXPECT_TRUE(vinyl->IsPlaying());
}

// A failed search for the stage must not be remembered. The same player gets the same call twice,
// and only the stage built in between makes the second one work.
TEST_F(MusicPropsTest, AStageRecordPlayerWithoutAStageStaysSilentAndFindsAStageMadeAfterIt) {
    auto* vinyl = Make<VinylController>("DataInRoom/DataRoom04/StageVinyl");
    audio->PlayMusic(5);
    vinyl->IsOnStage(true);
    EXPECT_FALSE(vinyl->IsPlaying());
    EXPECT_EQ(Music(), "ROOM_5");
    ASSERT_TRUE(Make<StageController>("DataInRoom/DataRoom04/Stage"));
    vinyl->IsOnStage(true);
    EXPECT_TRUE(vinyl->IsPlaying());
    EXPECT_EQ(Music(), "STAGE");
}

TEST_F(MusicPropsTest, ThePartyRecordPlayerSwitchesItsSongAndNotesOnEachTap) {
    auto* party = Make<VinylBirthday>("DataInRoom/DataRoom04/PartyVinyl");
    ASSERT_TRUE(party);
    // Puts on a known tune, reported as ROOM_5, so the second tap has something definite to return
    // to.
    audio->PlayMusic(5);
    engine::Node* notes = party->GetNode().Find("Music");
    ASSERT_TRUE(notes);
    EXPECT_FALSE(party->IsMusicOn());
    EXPECT_FALSE(notes->ActiveSelf());
    Tap(*party, *party);
    EXPECT_TRUE(party->IsMusicOn());
    EXPECT_TRUE(notes->ActiveSelf());
    EXPECT_EQ(Music(), "PARTY");
    Tap(*party, *party);
    EXPECT_FALSE(notes->ActiveSelf());
    EXPECT_EQ(Music(), "ROOM_5");
}

// The flame is a particle system on a child node with a sorting order of its own, so each change
// of the candle's layer has to be passed on to it.
TEST_F(MusicPropsTest, SoapPutsACandleOutUntilItGoesAndTheFlameIsDrawnWithTheCandle) {
    auto* candle = Make<CandleController>("DataInRoom/DataRoom04/Candle01");
    ASSERT_TRUE(candle);
    auto* flame = candle->GetNode().Find("Flame")->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(candle->IsLit());
    EXPECT_EQ(flame->SortingOrder, candle->IndexLayer);
    Press(*candle);
    EXPECT_EQ(flame->SortingOrder, CandleController::DRAG_LAYER) << "over everything while carried";
    candle->OnPointerUp(PointerAt(candle->GetNode().Position()));
    EXPECT_EQ(flame->SortingOrder, candle->IndexLayer);
    // Sets the layer from outside, as a place holding the candle might, without any press or
    // release.
    candle->SetIndexLayer(77);
    EXPECT_EQ(flame->SortingOrder, 77);

    Item* soap = MakeItem("Soap", candle->GetNode().Position(), 0, "Soap");
    Item* toy = MakeItem("Toy", candle->GetNode().Position(), 0, "Untagged");
    // The trigger handlers are called directly, so no physics step or real overlap is needed; the
    // candle has only the other item's tag to go by.
    candle->OnTriggerEnter2D(*soap->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(candle->IsLit());
    candle->OnTriggerExit2D(*toy->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(candle->IsLit()) << "only the soap going lights it";
    candle->OnTriggerExit2D(*soap->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(candle->IsLit());
}

TEST_F(MusicPropsTest, TheLampGoesOffThenOnAndTheChandelierSwingsUntilItsSwingEnds) {
    auto* lamp = Make<LampController>("DataInRoom/DataRoom06/Lamp");
    ASSERT_TRUE(lamp);
    engine::Node* glow = lamp->GetNode().Find("Glow");
    auto* light = lamp->GetNode().Find("Light")->GetComponent<engine::ParticleSystem>();
    // Starts with false because the lamp is built lit: three taps give off, on, off. The light's
    // particles and the glow node must agree with the lamp after each one.
    const bool expected[] = {false, true, false};
    for (bool lit : expected) {
        Tap(*lamp, *lamp);
        EXPECT_EQ(lamp->IsLit(), lit);
        EXPECT_EQ(light->IsEmitting(), lit);
        EXPECT_EQ(glow->ActiveSelf(), lit);
    }

    auto* chandelier = Make<ChandelierController>("DataInRoom/DataRoom04/Chandelier");
    ASSERT_TRUE(chandelier);
    EXPECT_FALSE(chandelier->IsSwinging());
    Tap(*chandelier, *chandelier);
    EXPECT_TRUE(chandelier->IsSwinging());
    Run(1.0f);
    // A second into the swing the node itself must be turned, which shows that the clip is moving
    // it and not just that a flag is set.
    EXPECT_NE(chandelier->GetNode().Rotation(), 0.0f);
    // Together with the second above this makes 2.6 s, which must reach past the clip's last
    // event. A longer clip needs a longer wait here.
    Run(1.6f);  // the clip's last event stops it
    EXPECT_FALSE(chandelier->IsSwinging());
}
