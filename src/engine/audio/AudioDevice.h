#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

class MusicSource;
class EffectSource;

enum class AudioDeviceKind { Closed, Null, Mixer };

// The sound output. Either the SDL mixer is open (Mixer) or the device is a
// null device that only keeps state: headless runs, the dummy driver, or no
// usable sound card. Sources behave the same on both, so the game never checks.
class AudioDevice {
public:
    struct Options {
        bool Headless = false;
        // Tests open the real mixer on SDL's dummy driver (decodes, plays nowhere).
        bool AcceptDummyDriver = false;
        int Frequency = 44100;
        int Channels = 2;
    };

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Returns true when the mixer opened, false for a null device.
    bool Open(bool headless);
    bool Open(const Options& options);
    void Close();

    AudioDeviceKind Kind() const { return _kind; }
    bool IsMixer() const { return _kind == AudioDeviceKind::Mixer; }
    bool IsNull() const { return _kind != AudioDeviceKind::Mixer; }
    // Why the device is null ("headless", "dummy driver", the SDL error, ...).
    const std::string& NullReason() const { return _nullReason; }
    const std::string& DriverName() const { return _driver; }
    // The most recently opened device, or none.
    static AudioDevice* Current();

    // Clips: Sounds/<name>.ogg or .wav under the content folder, cached by name.
    void SetContentDir(std::filesystem::path dir);
    const std::filesystem::path& ContentDir() const { return _contentDir; }
    AudioClipPtr Clip(const std::string& name);
    // Decodes a clip for mixer channels; false (silence) on a null device or a bad file.
    bool Decode(const AudioClipPtr& clip);

    // What this run played, for the automation dump.
    void RecordEffect(const AudioClip& clip);
    void RecordMissing(const AudioClip& clip);
    const std::vector<std::string>& EffectsPlayed() const { return _effects; }
    const std::vector<std::string>& MissingPlayed() const { return _missing; }
    void ClearRecord();
    // {"music", "musicPlaying", "effects", ...}: the music and tool sound of the
    // sources last used, every effect played so far in order, vibrations.
    nlohmann::ordered_json DumpState() const;

    // Sources register themselves; the dump reports the one used last.
    void Attach(MusicSource* source);
    void Detach(MusicSource* source);
    void Attach(EffectSource* source);
    void Detach(EffectSource* source);
    void NoteUsed(MusicSource* source) { _lastMusic = source; }
    void NoteUsed(EffectSource* source) { _lastEffects = source; }
    // SDL_mixer has one music stream; the source that plays it owns it.
    void ClaimMusicStream(MusicSource* source);
    MusicSource* MusicStreamOwner() const { return _musicOwner; }

private:
    void BecomeNull(std::string reason);
    void ReleaseMixerResources();

    AudioDeviceKind _kind = AudioDeviceKind::Closed;
    std::string _nullReason = "not opened";
    std::string _driver;
    bool _sdlAudioInit = false;
    std::filesystem::path _contentDir;
    std::map<std::string, AudioClipPtr> _clips;
    std::vector<std::weak_ptr<AudioClip>> _decoded;
    std::set<std::string> _warnedBroken;
    std::vector<std::string> _effects;
    std::vector<std::string> _missing;
    std::vector<MusicSource*> _musicSources;
    std::vector<EffectSource*> _effectSources;
    MusicSource* _lastMusic = nullptr;
    EffectSource* _lastEffects = nullptr;
    MusicSource* _musicOwner = nullptr;
};

}  // namespace engine
