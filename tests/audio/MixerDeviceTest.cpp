/*
 * Runs the audio device, the music source and the effect source together on the real mixer. Each
 * test starts with a newly opened device and three small files: a long tone, a short loop and one
 * that cannot be decoded. Sources take their clips from the device by name, without the file
 * ending. What the tests look at is which source counts as playing and what the device recorded as
 * played or missing.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "support/LogCapture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/EffectSource.h"
#include "engine/audio/MusicSource.h"

using namespace engine;

namespace {

// The real mixer on SDL's dummy driver: everything decodes and plays, nothing is heard.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        audiotest::UseDummyAudioDriver();
        // Two seconds of tone, long enough to be still playing when the checks run; the loop file
        // has the default tenth of a second.
        content.WriteWav("TONE.wav", 22050 * 2);
        content.WriteWav("LOOP.wav");
        // Starts with the right four letters for an Ogg file, so only decoding can show that it is
        // broken.
        content.WriteBytes("BROKEN.ogg", "OggS but not really an ogg stream");
        device.SetContentDir(content.Root());
        AudioDevice::Options options;
        options.AcceptDummyDriver = true;
        ASSERT_TRUE(device.Open(options)) << device.NullReason();
    }

    // Declared before the device and so destroyed after it: the files stay until the device is
    // gone.
    audiotest::TempContent content;
    AudioDevice device;
};

TEST_F(MixerAudio, OpensOnTheDummyDriver) {
    EXPECT_TRUE(device.IsMixer());
    EXPECT_EQ(device.DumpState()["device"], "mixer");
    // SDL_mixer is process-wide: a second device stays null instead of sharing it.
    AudioDevice second;
    EXPECT_FALSE(second.Open(AudioDevice::Options{false, true}));
    EXPECT_TRUE(second.IsNull());
}

TEST_F(MixerAudio, MusicStreamsPausesAndStops) {
    MusicSource music(device);
    music.SetClip(device.Clip("TONE"));
    music.SetLoop(true);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    music.UnPause();
    EXPECT_TRUE(music.IsPlaying());
    music.SetVolume(0.5f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

// There is one music stream, and the last source to play takes it; the other then reports that it
// is not playing. It works in both directions.
TEST_F(MixerAudio, SecondMusicSourceTakesTheStream) {
    MusicSource room(device);
    MusicSource stage(device);
    room.SetClip(device.Clip("TONE"));
    room.Play();
    stage.SetClip(device.Clip("LOOP"));
    stage.Play();
    EXPECT_TRUE(stage.IsPlaying());
    EXPECT_FALSE(room.IsPlaying());
    room.Play();
    EXPECT_TRUE(room.IsPlaying());
    EXPECT_FALSE(stage.IsPlaying());
}

TEST_F(MixerAudio, LoopRunsOnAChannelBesideOneShots) {
    EffectSource fx(device);
    fx.SetLoopClip(device.Clip("LOOP"));
    fx.Play();
    EXPECT_TRUE(fx.IsPlaying());
    // The flood of one-shots may use up channels but must not take the one the loop runs on.
    for (int i = 0; i < 40; ++i) fx.PlayOneShot(device.Clip("TONE"));  // more than the first 16 channels
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_EQ(device.EffectsPlayed().size(), 40u);
    EXPECT_GT(device.Clip("TONE")->Seconds(), 1.9);
    // Muting is not pausing: it is the pause that makes the source stop playing, and a muted
    // source plays again after UnPause.
    fx.SetMute(true);
    fx.Pause();
    EXPECT_FALSE(fx.IsPlaying());
    fx.UnPause();
    EXPECT_TRUE(fx.IsPlaying());
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(MixerAudio, UndecodableFileIsLoggedOnceAndSilent) {
    LogCapture log;
    auto clip = device.Clip("BROKEN");
    EXPECT_FALSE(clip->IsNull());  // the file exists; only decoding tells
    EffectSource fx(device);
    fx.PlayOneShot(clip);
    fx.PlayOneShot(clip);
    // The first attempt to play turns the clip null, so the second does not decode again. That is
    // why both plays are recorded as missing but the log has one message.
    EXPECT_TRUE(clip->IsNull());
    EXPECT_TRUE(device.EffectsPlayed().empty());
    EXPECT_EQ(device.MissingPlayed().size(), 2u);
    EXPECT_EQ(log.Count("cannot decode"), 1);

    MusicSource music(device);
    music.SetClip(device.Clip("BROKEN"));
    music.Play();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(MixerAudio, ClosingKeepsSourcesUsable) {
    MusicSource music(device);
    EffectSource fx(device);
    music.SetClip(device.Clip("TONE"));
    music.Play();
    fx.SetLoopClip(device.Clip("LOOP"));
    fx.Play();
    // Closed on purpose while both sources are playing: they outlive the mixer and must not touch
    // it any more.
    device.Close();
    // Nothing plays once the mixer is gone; the sources still answer.
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(music.ClipName(), "TONE");
    // The clip can still be fetched by name, but it holds no decoded sound now.
    EXPECT_EQ(device.Clip("TONE")->Chunk(), nullptr);
}

}  // namespace
