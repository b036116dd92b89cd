#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class AudioDevice;
class EffectSource;
class MusicSource;
}  // namespace engine

// Music, sound effects and the pick-up vibration. One per run, reached through
// Instance(). Two sources: music (one looping clip at a time) and effects (one-shots
// plus the looping tool sound of painting). The player's three switches (music, sound,
// vibration) are read from the stored settings at every call.
//
// Clips come from the audio device by name (content/Sounds); a template may replace the
// lists. Its state is dumped under "audio" while it is the instance.
class AudioManager : public engine::ComponentT<AudioManager> {
public:
    static constexpr int VIBRATE_MS = 50;

    AudioManager();
    // A template copy keeps the clip lists; its sources are made when it goes live.
    AudioManager(const AudioManager& other);
    ~AudioManager() override;

    static AudioManager* Instance() { return _instance.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlaySound(Configs::SOUND_TYPE type);
    void PlayMusic(Configs::MUSIC_TYPE type) { PlayMusic(static_cast<int>(type)); }
    // 0 = home and dress-up, 1 + n = castle n.
    void PlayMusic(int index);
    void PlayMusic();
    void StopMusic();
    void ChangeMusicCastle01(bool isChange);
    void PlayOnStage(const engine::AudioClipPtr& clip);
    void PlayOnHourse(const engine::AudioClipPtr& clip);
    void PlayOutStage();
    void SetSoundDrawDress(Configs::SOUND_TYPE type);
    void PlaySoundDrawDress();
    void StopSoundDrawDress();
    void SetNoneAudio();
    void PlaySound();
    void Vibrate();

    // Clip names, replacing the shipped defaults (template data).
    void SetSoundClips(const std::vector<std::string>& names);
    void SetMusicClips(const std::vector<std::string>& names);
    void SetCastle01Clips(const std::vector<std::string>& names);

    engine::MusicSource* BgMusic() const { return _bgMusic.get(); }
    engine::EffectSource* SoundFX() const { return _soundFX.get(); }
    engine::AudioDevice* Device() const { return _device; }
    // A clip by name from the audio device (for stage and ride songs of props).
    engine::AudioClipPtr Clip(const std::string& name) const;

    // Template fields: the three clip lists by clip name.
    static void Describe(engine::ClassBuilder<AudioManager>& c);

    static const std::vector<std::string>& DefaultSoundNames();
    static const std::vector<std::string>& DefaultMusicNames();
    static const std::vector<std::string>& DefaultCastle01Names();

    engine::AudioClipPtr temp;                                   // the room's music
    Configs::SOUND_TYPE indexSound = Configs::SOUND_TYPE::CLICK_DOLL;  // last tool sound set

private:
    void LoadClips();
    void PlayOnMusicSource(const engine::AudioClipPtr& clip);
    engine::AudioClipPtr SoundClip(Configs::SOUND_TYPE type) const;

    static inline engine::Ref<AudioManager> _instance;

    std::vector<std::string> _soundNames = DefaultSoundNames();
    std::vector<std::string> _musicNames = DefaultMusicNames();
    std::vector<std::string> _castle01Names = DefaultCastle01Names();
    std::vector<engine::AudioClipPtr> _listSound;
    std::vector<engine::AudioClipPtr> _listBGMusic;
    std::vector<engine::AudioClipPtr> _listSoundCastle01;

    // A device of our own only when the app opened none (a null device, silent).
    std::unique_ptr<engine::AudioDevice> _ownDevice;
    engine::AudioDevice* _device = nullptr;
    std::unique_ptr<engine::MusicSource> _bgMusic;
    std::unique_ptr<engine::EffectSource> _soundFX;
};
