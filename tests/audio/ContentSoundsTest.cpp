/*
 * Checks the sound files that ship with the game against the lists of names below. Effects are
 * decoded whole and measured, music is started as a stream and then decoded too, and each name has
 * to appear in the README beside the files. The tests share one device on SDL's dummy driver, so
 * no sound card is needed. A new sound has to be added to its list here to be covered.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicSource.h"

using namespace engine;

namespace {

// Every effect the game plays, in SOUND_TYPE order; loops are the painting tool sounds.
struct Effect {
    const char* Name;
    bool Loop;
};
const Effect EFFECTS[] = {
    {"CLICK_DOLL", false}, {"DRAG", false},        {"DRESS_UP", false},   {"DRAW", true},
    {"ROLLER", true},      {"SPRAY", true},        {"EAT", false},        {"DONE_DRAW", false},
    {"BLINK", false},      {"WATER", false},       {"MACHINE_ICE", false}, {"BAKE", false},
    {"SPINKLE", false},    {"POP", false},         {"TRAIN", false},      {"EGG_CRACK", false},
    {"CAT_1", false},      {"CAT_2", false},       {"CARPET", false},     {"CLICK_BATH", false},
    {"ON_BATH", false},    {"MACHINE_HAIR", false}, {"BUTTON", false},
};
const char* MUSIC[] = {
    "HOME_DRESS_UP", "ROOM_1", "ROOM_2", "ROOM_3",  "ROOM_4",  "ROOM_5", "ROOM_6",     "ROOM_7",
    "ROOM_8",        "ROOM_9", "PIANO_1", "PIANO_2", "STAGE", "HORSE_RIDE", "PARTY",
};

// The device is opened once for the whole suite and shared, so the pointer is static and is valid
// only between the two suite functions.
class ContentSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        audiotest::UseDummyAudioDriver();
        device = new AudioDevice();
        AudioDevice::Options options;
        // Without a say-so the device is not asked to accept the dummy driver, and these tests
        // need a real mixer to decode with.
        options.AcceptDummyDriver = true;
        ASSERT_TRUE(device->Open(options)) << device->NullReason();
    }
    static void TearDownTestSuite() {
        delete device;
        device = nullptr;
    }
    static AudioDevice* device;
};
AudioDevice* ContentSounds::device = nullptr;

TEST_F(ContentSounds, EveryEffectDecodesAndIsShortUnlessItLoops) {
    ASSERT_EQ(std::size(EFFECTS), 23u);  // 22 SOUND_TYPE values and the button click
    for (const auto& effect : EFFECTS) {
        auto clip = device->Clip(effect.Name);
        ASSERT_FALSE(clip->IsNull()) << effect.Name << " has no file";
        ASSERT_TRUE(device->Decode(clip)) << effect.Name << " does not decode";
        EXPECT_GT(clip->Seconds(), 0.05) << effect.Name;
        if (effect.Loop) {
            // Painting loops must last one second, give or take 10 ms; the other effects must stay
            // under a second and a half.
            EXPECT_NEAR(clip->Seconds(), 1.0, 0.01) << effect.Name;
        } else {
            EXPECT_LT(clip->Seconds(), 1.5) << effect.Name;
        }
    }
}

TEST_F(ContentSounds, EveryMusicClipStreams) {
    MusicSource music(*device);
    for (const char* name : MUSIC) {
        auto clip = device->Clip(name);
        ASSERT_FALSE(clip->IsNull()) << name << " has no file";
        music.SetClip(clip);
        music.Play();
        EXPECT_TRUE(music.IsPlaying()) << name;
        // Asked again after Play because a clip starts out non-null when its file merely exists; a
        // failed load shows only afterwards.
        EXPECT_FALSE(clip->IsNull()) << name << " does not stream";
        // Decoding the whole file proves it is intact to its last page.
        ASSERT_TRUE(device->Decode(clip)) << name;
        EXPECT_GT(clip->Seconds(), 15.0) << name;
        // Each track runs for more than 15 seconds, so its decoded data is let go before the next
        // is loaded.
        clip->ReleaseChunk();
    }
}

TEST_F(ContentSounds, EveryNameIsDocumented) {
    auto readme = std::filesystem::path(PLAYHOUSE_CONTENT_DIR) / "Sounds" / "README.md";
    std::ifstream in(readme);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& effect : EFFECTS) {
        // The backquotes make it a match of the whole name: `DRAW` is not satisfied by
        // `DONE_DRAW`. A README that cannot be read leaves the text empty, and every name then
        // fails.
        EXPECT_NE(text.find(std::string("`") + effect.Name + "`"), std::string::npos) << effect.Name;
    }
    for (const char* name : MUSIC) {
        EXPECT_NE(text.find(std::string("`") + name + "`"), std::string::npos) << name;
    }
}

}  // namespace
