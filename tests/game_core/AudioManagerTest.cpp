/*
 * Follows AudioManager through music changes, tool sounds, vibration and the audio part of the
 * state dump, without a sound card. Each test starts with one manager that has already run a
 * frame, so the home music is playing. The switches live in UserData and are read when a play
 * method is called, so a test that flips the music switch calls PlayMusic again to apply it. The
 * temp member holds the room music to return to, while BgMusic tells what is loaded now.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameCoreFixture.h"
#include "core/UserData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/EffectSource.h"
#include "engine/audio/Haptics.h"
#include "engine/audio/MusicSource.h"
#include "engine/scene/StateDump.h"
#include "ui/AudioManager.h"

namespace {

using Sound = Configs::SOUND_TYPE;
using Music = Configs::MUSIC_TYPE;

// A null audio device over the shipped sounds: the same state as a real one, no sound card.
class AudioManagerTest : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        // The device is opened before the manager exists, so the manager's first frame already
        // finds it.
        device = std::make_unique<engine::AudioDevice>();
        device->Open(true);
        // The haptics record is not part of the world and would carry counts over from an earlier
        // test.
        engine::Haptics::ResetRecord();
        audio = World().CreateNode("AudioManager")->AddComponent<AudioManager>();
        Frames(1);  // first frame: home music
    }
    void BeforeWorldGoes() override {}
    void TearDown() override {
        // The device has to outlive the sources, so the world is torn down first.
        GameCoreFixture::TearDown();  // the manager's sources go with the world
        device.reset();
    }
    std::string MusicClip() const { return audio->BgMusic()->ClipName(); }
    bool MusicPlaying() const { return audio->BgMusic()->IsPlaying(); }

    std::unique_ptr<engine::AudioDevice> device;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, FirstFrameStartsTheHomeMusic) {
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_EQ(MusicClip(), "HOME_DRESS_UP");
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(audio->temp->Name(), "HOME_DRESS_UP");
}

TEST_F(AudioManagerTest, MusicOffThenACastleThenMusicOnPlaysThatCastle) {
    UserData::SetIsMusic(false);
    // Without an argument the current clip stays and only the switch is applied: playback stops
    // when music is off and resumes when it is on.
    audio->PlayMusic();  // the settings toggle
    EXPECT_FALSE(MusicPlaying());
    // Castles are offset by one in the music index, so castle 4 asks for index 5, which is ROOM_5.
    audio->PlayMusic(1 + 4);  // castle 4 entered
    EXPECT_EQ(MusicClip(), "ROOM_5");
    EXPECT_FALSE(MusicPlaying()) << "the clip changes, silence stays";
    UserData::SetIsMusic(true);
    audio->PlayMusic();
    EXPECT_EQ(MusicClip(), "ROOM_5");
    EXPECT_TRUE(MusicPlaying());

    const auto dump = engine::StateDump::Collect()["audio"];
    EXPECT_EQ(dump["music"], "ROOM_5");
    EXPECT_EQ(dump["musicPlaying"], true);
}

TEST_F(AudioManagerTest, StageSongReturnsToTheCastleItStartedIn) {
    audio->PlayMusic(Music::ROOM_2);
    audio->PlayOnStage(audio->Clip("STAGE"));
    EXPECT_EQ(MusicClip(), "STAGE");
    // Started on top of the stage song. If it stored the clip it replaced, leaving the stage would
    // return to STAGE and not to ROOM_2.
    audio->PlayOnHourse(audio->Clip("HORSE_RIDE"));
    EXPECT_EQ(MusicClip(), "HORSE_RIDE");
    EXPECT_EQ(audio->temp->Name(), "ROOM_2") << "ride and stage songs leave the room music alone";
    audio->PlayOutStage();
    EXPECT_EQ(MusicClip(), "ROOM_2");
    EXPECT_TRUE(MusicPlaying());

    // The flag picks between two piano tunes, true for PIANO_1 and false for PIANO_2. Unlike a
    // stage song, the tune replaces the stored room music.
    audio->ChangeMusicCastle01(true);
    EXPECT_EQ(MusicClip(), "PIANO_1");
    audio->ChangeMusicCastle01(false);
    EXPECT_EQ(MusicClip(), "PIANO_2");
    audio->PlayOnStage(audio->Clip("STAGE"));
    audio->PlayOutStage();
    EXPECT_EQ(MusicClip(), "PIANO_2") << "the piano tune is the room music now";
}

TEST_F(AudioManagerTest, AnUnknownMusicIndexKeepsTheCurrentMusic) {
    audio->PlayMusic(Music::ROOM_3);
    // One index is too high and one negative; both leave the clip and the stored room music
    // untouched.
    audio->PlayMusic(10);
    audio->PlayMusic(-1);
    EXPECT_EQ(MusicClip(), "ROOM_3");
    EXPECT_EQ(audio->temp->Name(), "ROOM_3");
}

TEST_F(AudioManagerTest, SoundOffSilencesEffectsAndTheToolSound) {
    UserData::SetIsSound(false);
    audio->PlaySound(Sound::CLICK_DOLL);
    audio->SetSoundDrawDress(Sound::SPRAY);
    audio->PlaySoundDrawDress();
    EXPECT_FALSE(audio->SoundFX()->IsPlaying());
    EXPECT_TRUE(device->EffectsPlayed().empty());
    // The tool's choice is remembered even though nothing was heard.
    EXPECT_EQ(audio->indexSound, Sound::SPRAY);

    UserData::SetIsSound(true);
    audio->PlaySound(Sound::DRAG);
    // No new choice is made after the switch comes on, so the SPRAY loop comes from the one made
    // during silence.
    audio->PlaySoundDrawDress();
    EXPECT_TRUE(audio->SoundFX()->IsPlaying());
    EXPECT_EQ(audio->SoundFX()->LoopClip()->Name(), "SPRAY");
    audio->PlaySound(Sound::CLICK_DOLL);
    EXPECT_TRUE(audio->SoundFX()->IsPlaying()) << "a one-shot does not stop the tool sound";

    const auto dump = engine::StateDump::Collect()["audio"];
    // One-shots are listed in the order played. The click made while sound was off is absent, and
    // the looping SPRAY is not counted as an effect.
    EXPECT_EQ(dump["effects"], (nlohmann::ordered_json{"DRAG", "CLICK_DOLL"}));
}

TEST_F(AudioManagerTest, ToolSoundStopsEvenWhenSoundWasSwitchedOffMeanwhile) {
    audio->SetSoundDrawDress(Sound::ROLLER);
    audio->PlaySoundDrawDress();
    UserData::SetIsSound(false);
    // Stopping must not depend on the switch, or a loop begun earlier would run on with sound
    // turned off.
    audio->StopSoundDrawDress();
    EXPECT_FALSE(audio->SoundFX()->IsPlaying());
    audio->SetNoneAudio();
    EXPECT_EQ(audio->SoundFX()->LoopClip(), nullptr);
    // With the loop clip cleared there is nothing for the call without arguments to start.
    audio->PlaySound();
    EXPECT_FALSE(audio->SoundFX()->IsPlaying());
}

TEST_F(AudioManagerTest, VibratesOnlyWhenTheSwitchIsOn) {
    audio->Vibrate();
    EXPECT_EQ(engine::Haptics::State().Count, 1);
    EXPECT_EQ(engine::Haptics::State().LastMs, 50);
    UserData::SetIsVibrate(false);
    audio->Vibrate();
    // The count stays at 1 from the first call, so the second one did not reach the device.
    EXPECT_EQ(engine::Haptics::State().Count, 1);
}

TEST_F(AudioManagerTest, SecondManagerDoesNotTakeOverAndDumpFollowsTheInstance) {
    auto* second = World().CreateNode("Other")->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance(), audio);
    // The second manager can play by itself, but the dump reads the registered instance, which
    // still has the home music.
    second->PlayMusic(Music::ROOM_1);
    EXPECT_EQ(engine::StateDump::Collect()["audio"]["music"], "HOME_DRESS_UP");
    World().DestroyImmediate(&audio->GetNode());
    // Destroying the instance leaves none; the surviving second manager is not promoted.
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    // Either form is accepted for a dump without a manager: a null entry or no entry.
    EXPECT_TRUE(engine::StateDump::Collect()["audio"].is_null() ||
                !engine::StateDump::Collect().contains("audio"));
}

}  // namespace

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "ui/WidgetComponents.h"

namespace {

TEST_F(AudioManagerTest, ATemplateMayReplaceTheClipLists) {
    RegisterWidgetComponents();
    // The first manager keeps the instance for as long as it lives, so it must go before the
    // template's manager is created. The fixture's audio pointer dangles from here on.
    World().DestroyImmediate(&audio->GetNode());
    std::string error;
    auto blueprint = engine::Resources::Compile(
        nlohmann::ordered_json::parse(R"({"name": "Audio", "components": [{"class": "AudioManager",
            "_listBGMusic": ["STAGE", "PIANO_1"], "_listSoundCastle01": ["ROOM_9", "ROOM_8"]}]})"),
        "test", error);
    ASSERT_NE(blueprint, nullptr) << error;
    engine::Node* node = engine::Instantiate(*blueprint);
    auto* fromTemplate = node->GetComponent<AudioManager>();
    ASSERT_NE(fromTemplate, nullptr);
    ASSERT_EQ(AudioManager::Instance(), fromTemplate);
    Frames(1);
    // The first frame plays entry 0 of the background list, here STAGE in place of the home music.
    EXPECT_EQ(fromTemplate->BgMusic()->ClipName(), "STAGE");
    fromTemplate->PlayMusic(1);
    EXPECT_EQ(fromTemplate->BgMusic()->ClipName(), "PIANO_1");
    fromTemplate->ChangeMusicCastle01(false);
    // The castle list is ordered true first, false second, so false selects ROOM_8.
    EXPECT_EQ(fromTemplate->BgMusic()->ClipName(), "ROOM_8");
}

}  // namespace
