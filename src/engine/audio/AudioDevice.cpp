/*
 * Opens and closes the sound output, and falls back to a device that only keeps state when the
 * mixer cannot be had. Clip() turns a name into a cached clip, and Decode() loads its samples
 * later, when a channel needs them. Sources register through Attach(), so closing the device can
 * make them let go of streams and channels before the mixer goes away. Two process-wide pointers
 * track the device opened last and the one that holds the mixer. Names of played and missing
 * effects pile up until ClearRecord(), and DumpState() reports them with the state of the sources.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <system_error>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "engine/audio/EffectSource.h"
#include "engine/audio/Haptics.h"
#include "engine/audio/MusicSource.h"

namespace engine {

namespace {

// Set by each Open(), even one that ends as a null device. The destructor clears it, Close() does
// not.
AudioDevice* s_current = nullptr;
// SDL_mixer is process-wide: only one device may hold it.
AudioDevice* s_mixerHolder = nullptr;
// The starting number; EffectSource::StartChannel() asks for more when all are busy.
constexpr int EFFECT_CHANNELS = 16;

// Clip names come from code and content; anything that could leave the
// Sounds folder is refused.
bool IsSafeClipName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // An embedded NUL would end the path early in a C file call and drop the extension.
    return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

template <typename T>
void Erase(std::vector<T*>& list, T* item) {
    // remove() moves the kept pointers forward and erase() cuts the tail, so duplicates go too and
    // an unknown item changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

AudioDevice::AudioDevice() : _contentDir(PLAYHOUSE_CONTENT_DIR) {}

AudioDevice::~AudioDevice() {
    // Closing comes first because releasing streams and channels needs the sources' device pointer
    // and an open mixer. Orphan() then clears that pointer, so a source destroyed later does not
    // call Detach() on a dead device.
    Close();
    // Sources may outlive the device only as silent shells.
    for (auto* source : _musicSources) source->Orphan();
    for (auto* source : _effectSources) source->Orphan();
    if (s_current == this) s_current = nullptr;
}

AudioDevice* AudioDevice::Current() { return s_current; }

bool AudioDevice::Open(bool headless) {
    Options options;
    options.Headless = headless;
    return Open(options);
}

bool AudioDevice::Open(const Options& options) {
    // Gives up this device's own hold on the mixer, so the s_mixerHolder check below can only find
    // another device.
    Close();
    s_current = this;
    _driver.clear();
    if (options.Headless) {
        BecomeNull("headless");
        return false;
    }
    if (s_mixerHolder) {
        BecomeNull("the mixer is held by another device");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        BecomeNull(std::string("no audio: ") + SDL_GetError());
        return false;
    }
    // Set before the driver and mixer checks, so that BecomeNull() undoes the SDL init when one of
    // them fails.
    _sdlAudioInit = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL returns null when no driver is current, and a std::string cannot be built from null.
    _driver = driver ? driver : "";
    if ((_driver == "dummy" || _driver == "disk") && !options.AcceptDummyDriver) {
        BecomeNull("dummy driver");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(options.Frequency, MIX_DEFAULT_FORMAT, options.Channels, 1024) != 0) {
        BecomeNull(std::string("mixer failed: ") + Mix_GetError());
        Mix_Quit();
        return false;
    }
    Mix_AllocateChannels(EFFECT_CHANNELS);
    s_mixerHolder = this;
    _kind = AudioDeviceKind::Mixer;
    _nullReason.clear();
    spdlog::info("audio: mixer open on driver '{}'", _driver);
    return true;
}

// Also undoes the SDL audio init if Open() got that far, so a null device holds no SDL audio and a
// later Close() only has the kind and reason to change.
void AudioDevice::BecomeNull(std::string reason) {
    _kind = AudioDeviceKind::Null;
    _nullReason = std::move(reason);
    if (_sdlAudioInit) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _sdlAudioInit = false;
    }
    spdlog::info("audio: null device ({})", _nullReason);
}

// Must run while _kind is still Mixer, because the sources halt their sound only on a device that
// reports a mixer. They stop before the clips release their chunks, since they recognise their
// channels by those chunks. _decoded holds weak pointers, so a clip that is already gone is
// skipped.
void AudioDevice::ReleaseMixerResources() {
    for (auto* source : _musicSources) source->ReleaseStream();
    for (auto* source : _effectSources) source->ReleaseChannels();
    for (auto& weak : _decoded) {
        if (auto clip = weak.lock()) clip->ReleaseChunk();
    }
    _decoded.clear();
    _musicOwner = nullptr;
}

void AudioDevice::Close() {
    if (_kind == AudioDeviceKind::Mixer) {
        ReleaseMixerResources();
        Mix_CloseAudio();
        Mix_Quit();
        if (s_mixerHolder == this) s_mixerHolder = nullptr;
    }
    if (_sdlAudioInit) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _sdlAudioInit = false;
    }
    // A device that was never opened keeps its "not opened" reason.
    if (_kind != AudioDeviceKind::Closed) {
        // Sources keep their state on the (now silent) device.
        _kind = AudioDeviceKind::Closed;
        _nullReason = "closed";
    }
}

void AudioDevice::SetContentDir(std::filesystem::path dir) {
    _contentDir = std::move(dir);
    // Cached results, misses included, belong to the old folder. Clips already handed out live on
    // with their holders.
    _clips.clear();
}

// Never returns null: a miss gives a clip with an empty path, which counts as a null clip. Misses
// are cached as well, so each is warned about once, and a file added later is not seen until
// SetContentDir() empties the cache.
AudioClipPtr AudioDevice::Clip(const std::string& name) {
    if (auto it = _clips.find(name); it != _clips.end()) return it->second;
    std::filesystem::path found;
    if (IsSafeClipName(name)) {
        // The order decides when both files exist: the .ogg wins.
        for (const char* ext : {".ogg", ".wav"}) {
            auto path = _contentDir / "Sounds" / (name + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) {
                found = path;
                break;
            }
        }
        if (found.empty()) {
            spdlog::warn("audio: no clip '{}' in {}, it plays as silence",
                         name, (_contentDir / "Sounds").string());
        }
    } else {
        spdlog::warn("audio: refused clip name '{}', it plays as silence", name);
    }
    auto clip = std::make_shared<AudioClip>(name, found);
    _clips.emplace(name, clip);
    return clip;
}

// A clip that already has its chunk returns at once. One that failed is marked broken, so later
// calls stop at IsNull() without reading the file again.
bool AudioDevice::Decode(const AudioClipPtr& clip) {
    if (!clip || clip->IsNull() || !IsMixer()) return false;
    if (clip->Chunk()) return true;
    Mix_Chunk* chunk = Mix_LoadWAV(clip->Path().string().c_str());
    if (!chunk) {
        clip->MarkBroken();
        // Keyed by path, not by clip, so a new clip object for the same bad file does not warn
        // again.
        if (_warnedBroken.insert(clip->Path().string()).second) {
            spdlog::warn("audio: cannot decode '{}' ({}), it plays as silence",
                         clip->Path().string(), Mix_GetError());
        }
        return false;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    double seconds = 0.0;
    // The samples were converted to the output format on loading, so the mixer's own spec gives
    // the length. For 16-bit stereo at 44100 Hz a frame is 4 bytes, and 352800 bytes make 2
    // seconds.
    if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
        const double bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8.0) * channels;
        seconds = chunk->alen / bytesPerFrame / frequency;
    }
    clip->SetChunk(chunk, seconds);
    _decoded.push_back(clip);
    return true;
}

void AudioDevice::RecordEffect(const AudioClip& clip) { _effects.push_back(clip.Name()); }

void AudioDevice::RecordMissing(const AudioClip& clip) { _missing.push_back(clip.Name()); }

void AudioDevice::ClearRecord() {
    _effects.clear();
    _missing.clear();
}

void AudioDevice::Attach(MusicSource* source) { _musicSources.push_back(source); }

void AudioDevice::Detach(MusicSource* source) {
    Erase(_musicSources, source);
    // These pointers do not own the source, so they must be dropped before it is destroyed.
    if (_lastMusic == source) _lastMusic = nullptr;
    if (_musicOwner == source) _musicOwner = nullptr;
}

void AudioDevice::Attach(EffectSource* source) { _effectSources.push_back(source); }

void AudioDevice::Detach(EffectSource* source) {
    Erase(_effectSources, source);
    if (_lastEffects == source) _lastEffects = nullptr;
}

void AudioDevice::ClaimMusicStream(MusicSource* source) {
    // The old owner is released before ownership moves, because its ReleaseStream() halts the
    // music only while it still owns the stream.
    if (_musicOwner && _musicOwner != source) _musicOwner->ReleaseStream();
    _musicOwner = source;
}

nlohmann::ordered_json AudioDevice::DumpState() const {
    nlohmann::ordered_json out;
    const MusicSource* music = _lastMusic;
    // Until a source has been used, the one registered first stands in for it.
    if (!music && !_musicSources.empty()) music = _musicSources.front();
    const EffectSource* effects = _lastEffects;
    if (!effects && !_effectSources.empty()) effects = _effectSources.front();

    if (music && music->Clip()) {
        out["music"] = music->ClipName();
    } else {
        out["music"] = nullptr;
    }
    out["musicPlaying"] = music ? music->IsPlaying() : false;
    out["effects"] = _effects;
    // A closed device reads "null" here too; nullReason tells the cases apart.
    out["device"] = IsMixer() ? "mixer" : "null";
    out["driver"] = _driver;
    out["nullReason"] = _nullReason;
    out["musicPaused"] = music ? music->IsPaused() : false;
    out["musicLoop"] = music ? music->Loop() : false;
    out["musicVolume"] = music ? music->Volume() : 0.0f;
    out["musicMissing"] = music && music->Clip() && music->Clip()->IsNull();
    out["missingEffects"] = _missing;
    if (effects && effects->LoopClip()) {
        out["loopClip"] = effects->LoopClip()->Name();
    } else {
        out["loopClip"] = nullptr;
    }
    out["loopPlaying"] = effects ? effects->IsPlaying() : false;
    out["loopPaused"] = effects ? effects->IsPaused() : false;
    out["effectsVolume"] = effects ? effects->Volume() : 0.0f;
    out["effectsMuted"] = effects ? effects->Mute() : false;
    out["vibrations"] = Haptics::Dump();
    return out;
}

}  // namespace engine
