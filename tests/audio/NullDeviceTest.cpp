/*
 * Exercises the audio layer without any sound output: a device opened headless, music and effect
 * sources attached to it, and the JSON dump that tells what would have been heard. The fixture
 * fills a temporary content folder, points the device at it and opens it; a test then fetches
 * clips by name, hands them to sources and reads the outcome from the sources or from DumpState.
 * Clip cache, played effects and attached sources live in the device, so sources on one device
 * show up in the same dump. The tests after the fixture's own build their device themselves,
 * because they cover opening, early destruction and the static haptics record.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "support/LogCapture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/EffectSource.h"
#include "engine/audio/Haptics.h"
#include "engine/audio/MusicSource.h"

using namespace engine;

namespace {

// The device is declared after the content folder, so it is destroyed first and the files outlast
// it. Sources are locals of the test bodies and go before both.
class NullAudio : public ::testing::Test {
protected:
    void SetUp() override {
        content.WriteWav("HOME.wav");
        content.WriteWav("ROOM.wav");
        content.WriteWav("CLICK.wav");
        content.WriteWav("DRAG.wav");
        content.WriteWav("SPRAY.wav");
        content.WriteWav("ROLLER.wav");
        device.SetContentDir(content.Root());
        // Open returns false when it ends up with a null device, so false is the wanted result;
        // passing true asks for headless.
        ASSERT_FALSE(device.Open(true));
    }

    audiotest::TempContent content;
    AudioDevice device;
};

TEST_F(NullAudio, HeadlessOpenIsNullAndSaysWhy) {
    EXPECT_EQ(device.Kind(), AudioDeviceKind::Null);
    EXPECT_EQ(device.NullReason(), "headless");
    EXPECT_EQ(AudioDevice::Current(), &device);
    // Key order matters below: ordered_json iterates in insertion order, while a sorting json type
    // would put "device" ahead of "music".
    auto dump = device.DumpState();
    EXPECT_TRUE(dump["music"].is_null());
    EXPECT_FALSE(dump["musicPlaying"].get<bool>());
    EXPECT_TRUE(dump["effects"].empty());
    EXPECT_EQ(dump["device"], "null");
    // The driver's dump reads these three first.
    auto it = dump.begin();
    EXPECT_EQ((it++).key(), "music");
    EXPECT_EQ((it++).key(), "musicPlaying");
    EXPECT_EQ(it.key(), "effects");
}

TEST_F(NullAudio, MusicPlayPauseResumeStop) {
    MusicSource music(device);
    music.SetClip(device.Clip("HOME"));
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.ClipName(), "HOME");

    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(music.IsPaused());
    music.UnPause();
    EXPECT_TRUE(music.IsPlaying());

    // Stop differs from Pause in clearing the paused state as well, which is why the UnPause that
    // follows finds nothing to resume.
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(music.IsPaused());
    music.UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(music.IsPlaying());
    music.Pause();  // nor to pause
    EXPECT_FALSE(music.IsPaused());

    // Stopping keeps the clip attached, so the dump still names it and only the playing flag
    // drops.
    auto dump = device.DumpState();
    EXPECT_EQ(dump["music"], "HOME");
    EXPECT_FALSE(dump["musicPlaying"].get<bool>());
}

TEST_F(NullAudio, NewClipStopsMusicSameClipKeepsIt) {
    // Switching music off then entering a castle: the clip changes, silence stays.
    MusicSource music(device);
    music.SetClip(device.Clip("HOME"));
    music.Play();
    music.SetClip(device.Clip("HOME"));
    EXPECT_TRUE(music.IsPlaying());
    music.SetClip(device.Clip("ROOM"));
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(device.DumpState()["music"], "ROOM");
    // After a change of clip the source stays silent until someone calls Play again.
    music.Play();
    EXPECT_TRUE(device.DumpState()["musicPlaying"].get<bool>());
}

TEST_F(NullAudio, EffectsRecordedInOrderOnlyWhenHeard) {
    EffectSource fx(device);
    fx.PlayOneShot(device.Clip("CLICK"));
    fx.PlayOneShot(device.Clip("DRAG"));
    // A one-shot played while muted is dropped, not held back: unmuting does not bring it into the
    // record.
    fx.SetMute(true);
    fx.PlayOneShot(device.Clip("DRAG"));  // muted: not heard
    fx.SetMute(false);
    fx.PlayOneShot(nullptr);
    fx.PlayOneShot(device.Clip("CLICK"));
    // Five calls leave three entries: the muted DRAG and the null clip are skipped, and the second
    // CLICK is kept because repeats are not merged.
    EXPECT_EQ(device.EffectsPlayed(), (std::vector<std::string>{"CLICK", "DRAG", "CLICK"}));
    auto effects = device.DumpState()["effects"];
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[1], "DRAG");

    device.ClearRecord();
    EXPECT_TRUE(device.DumpState()["effects"].empty());
}

TEST_F(NullAudio, OneShotsDoNotDisturbTheLoop) {
    EffectSource fx(device);
    // Setting the loop clip only prepares it; Play has to start it.
    fx.SetLoopClip(device.Clip("SPRAY"));
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    EXPECT_TRUE(fx.IsPlaying());
    // The one-shot and the loop share one source, so this would fail if a one-shot replaced the
    // loop clip or stopped it.
    fx.PlayOneShot(device.Clip("CLICK"));
    EXPECT_TRUE(fx.IsPlaying());

    fx.Pause();
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(fx.IsPaused());
    auto dump = device.DumpState();
    EXPECT_EQ(dump["loopClip"], "SPRAY");
    EXPECT_FALSE(dump["loopPlaying"].get<bool>());
    EXPECT_TRUE(dump["loopPaused"].get<bool>());

    fx.Play();  // a new press starts the tool sound again
    EXPECT_TRUE(fx.IsPlaying());
    fx.SetLoopClip(device.Clip("ROLLER"));  // another tool: the old loop stops
    EXPECT_FALSE(fx.IsPlaying());
    // The loop is started first so that the null clip has something running to stop. The Play
    // after it has no clip and must leave the source silent.
    fx.Play();
    fx.SetLoopClip(nullptr);  // no tool sound at all
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(device.DumpState()["loopClip"].is_null());
}

TEST_F(NullAudio, VolumeIsClampedAndNonNumbersIgnored) {
    struct Case {
        float In;
        // The volume expected afterwards. For infinity and NaN it is the 0.3 set just before,
        // since those inputs change nothing, while 1.7 and -0.2 are pulled to the ends of the
        // range 0 to 1.
        float Out;
    };
    const Case cases[] = {
        {0.5f, 0.5f},
        {1.0f, 1.0f},
        {0.0f, 0.0f},
        {1.7f, 1.0f},
        {-0.2f, 0.0f},
        {std::numeric_limits<float>::infinity(), 0.3f},
        {std::numeric_limits<float>::quiet_NaN(), 0.3f},
    };
    LogCapture log;
    MusicSource music(device);
    EffectSource fx(device);
    for (const auto& c : cases) {
        // Both sources go back to 0.3 before each case; otherwise an ignored input would leave the
        // previous case's volume and the expected value would depend on the table's order.
        music.SetVolume(0.3f);
        fx.SetVolume(0.3f);
        music.SetVolume(c.In);
        fx.SetVolume(c.In);
        EXPECT_FLOAT_EQ(music.Volume(), c.Out) << c.In;
        EXPECT_FLOAT_EQ(fx.Volume(), c.Out) << c.In;
    }
    EXPECT_EQ(log.Count("volume"), 4);
    // 0.25 has an exact binary form, so it survives the step from float to double and can be
    // compared strictly; 0.3f would not equal 0.3.
    music.SetVolume(0.25f);
    EXPECT_DOUBLE_EQ(device.DumpState()["musicVolume"].get<double>(), 0.25);
}

TEST_F(NullAudio, MissingClipIsLoggedOnceAndSilent) {
    LogCapture log;
    // A missing file still gives a real clip object, marked by IsNull, so callers can use the
    // pointer and the name without a check.
    auto clip = device.Clip("NO_SUCH_SOUND");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsNull());
    EXPECT_EQ(clip->Name(), "NO_SUCH_SOUND");
    EXPECT_EQ(device.Clip("NO_SUCH_SOUND"), clip);  // cached, not looked up again
    EXPECT_EQ(log.Count("NO_SUCH_SOUND"), 1);

    MusicSource music(device);
    music.SetClip(clip);
    music.Play();
    EXPECT_FALSE(music.IsPlaying());
    EffectSource fx(device);
    // One-shots of a missing clip are listed under missingEffects rather than effects, so the dump
    // keeps a lost sound apart from a heard one.
    fx.PlayOneShot(clip);
    fx.SetLoopClip(clip);
    fx.Play();
    EXPECT_FALSE(fx.IsPlaying());

    auto dump = device.DumpState();
    EXPECT_EQ(dump["music"], "NO_SUCH_SOUND");
    EXPECT_FALSE(dump["musicPlaying"].get<bool>());
    EXPECT_TRUE(dump["musicMissing"].get<bool>());
    EXPECT_TRUE(dump["effects"].empty());
    // The name stands here once, although the clip was both played as a one-shot and set as the
    // loop.
    EXPECT_EQ(dump["missingEffects"], nlohmann::ordered_json::array({"NO_SUCH_SOUND"}));
    // Still one message: the lookup logged it, and using the clip in two sources added none.
    EXPECT_EQ(log.Count("NO_SUCH_SOUND"), 1);
}

TEST_F(NullAudio, ClipNamesThatLeaveTheSoundsFolderAreRefused) {
    // A real file one level up must not be reachable through a crafted name.
    content.WriteWav("../Outside.wav");
    LogCapture log;
    // The list covers a path to an existing file, a bare parent folder and both kinds of slash, so
    // the backslash is refused on every platform.
    for (const std::string name : {"../Outside", "", "..", "a/b", "a\\b"}) {
        EXPECT_TRUE(device.Clip(name)->IsNull()) << name;
    }
    EXPECT_EQ(log.Count("refused"), 5);
}

TEST_F(NullAudio, OggIsPreferredOverWavAndContentDirResetsCache) {
    content.WriteWav("BOTH.wav");
    // These bytes are not valid Ogg data. That does no harm here because a null device only picks
    // the path and does not decode.
    content.WriteBytes("BOTH.ogg", "not decoded on a null device");
    auto clip = device.Clip("BOTH");
    EXPECT_EQ(clip->Path().filename(), "BOTH.ogg");

    audiotest::TempContent other;
    other.WriteWav("BOTH.wav");
    // Changing the folder on an open device must drop the cache, or the next lookup of BOTH would
    // return the old clip from the first folder.
    device.SetContentDir(other.Root());
    EXPECT_EQ(device.Clip("BOTH")->Path(), other.Sound("BOTH.wav"));
    EXPECT_EQ(clip->Path().filename(), "BOTH.ogg");  // a clip already held keeps its file
}

TEST_F(NullAudio, DumpReportsTheSourcesUsedLast) {
    MusicSource room(device);
    MusicSource stage(device);
    room.SetClip(device.Clip("ROOM"));
    room.Play();
    EXPECT_EQ(device.DumpState()["music"], "ROOM");
    // The stage source has not played anything, yet it takes over the dump: setting a clip already
    // counts as use.
    stage.SetClip(device.Clip("HOME"));
    EXPECT_EQ(device.DumpState()["music"], "HOME");
    {
        MusicSource gone(device);
        gone.SetClip(device.Clip("CLICK"));
    }
    // The destroyed source no longer counts; the first one still attached answers.
    EXPECT_EQ(device.DumpState()["music"], "ROOM");
    // Room has been playing since the start; clips set on other sources did not stop it.
    EXPECT_TRUE(device.DumpState()["musicPlaying"].get<bool>());
}

TEST(AudioDeviceOpen, DummyDriverGivesNullDeviceUnlessAccepted) {
    // The driver has to be chosen before Open, which is where the device settles on its kind.
    audiotest::UseDummyAudioDriver();
    AudioDevice device;
    EXPECT_EQ(device.Kind(), AudioDeviceKind::Closed);
    // Here a real device is asked for, and the dummy driver alone leads to the null one, with its
    // own reason text.
    EXPECT_FALSE(device.Open(false));
    EXPECT_TRUE(device.IsNull());
    EXPECT_EQ(device.NullReason(), "dummy driver");
    EXPECT_EQ(device.DriverName(), "dummy");
    // Closed and Null are separate states: a null device is open and usable, and Close takes it
    // back to where it began.
    device.Close();
    EXPECT_EQ(device.Kind(), AudioDeviceKind::Closed);
}

TEST(AudioDeviceOpen, SourcesOutliveTheirDeviceSilently) {
    // Held by pointer so that the test can destroy the device while its sources are still alive.
    auto device = std::make_unique<AudioDevice>();
    device->Open(true);
    MusicSource music(*device);
    EffectSource fx(*device);
    music.SetClip(device->Clip("HOME_DRESS_UP"));
    // From here on the sources have no device to reach. They must answer from what they hold
    // themselves, the clip name and the volume.
    device.reset();
    music.Play();
    fx.PlayOneShot(nullptr);
    fx.SetVolume(0.5f);
    EXPECT_EQ(music.ClipName(), "HOME_DRESS_UP");
    EXPECT_FLOAT_EQ(fx.Volume(), 0.5f);
}

TEST(HapticsRecord, CallsWithoutADeviceAreRecorded) {
    Haptics::Open(true);
    // The record is static and shared by the whole process, so it is cleared before counting and
    // again at the end for later tests.
    Haptics::ResetRecord();
    EXPECT_FALSE(Haptics::HasDevice());
    EXPECT_FALSE(Haptics::Vibrate(50));
    EXPECT_FALSE(Haptics::Vibrate(0));    // nothing to do
    EXPECT_FALSE(Haptics::Vibrate(-20));  // nonsense, ignored
    EXPECT_FALSE(Haptics::Vibrate(60000));
    // Of the four calls only 50 and 60000 count; zero and the negative length are left out.
    EXPECT_EQ(Haptics::State().Count, 2);
    // The last request, 60000, is cut to the longest length allowed before it is recorded.
    EXPECT_EQ(Haptics::State().LastMs, Haptics::MAX_MS);
    EXPECT_EQ(Haptics::State().Delivered, 0);

    AudioDevice device;
    device.Open(true);
    // This device was created after the calls, yet it reports them, because the dump reads the
    // static record.
    auto vib = device.DumpState()["vibrations"];
    EXPECT_EQ(vib["count"], 2);
    EXPECT_EQ(vib["lastMs"], Haptics::MAX_MS);
    EXPECT_FALSE(vib["device"].get<bool>());
    Haptics::ResetRecord();
}

}  // namespace
