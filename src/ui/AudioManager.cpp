/*
 * Turns sound types and music indexes into clips and plays them on a looping music source and an
 * effect source. Awake picks the device, makes both sources and loads the clips; before that the
 * playing methods do nothing. `temp` remembers the room's music while a stage song borrows the
 * music source. A switch flipped by the player reaches what is already playing only through a
 * later call, such as PlayMusic() or PlaySound() without arguments.
 */
#include "ui/AudioManager.h"

#include <spdlog/spdlog.h>

#include "core/UserData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/EffectSource.h"
#include "engine/audio/Haptics.h"
#include "engine/content/Registry.h"
#include "engine/audio/MusicSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/StateDump.h"

namespace {
constexpr const char* DUMP_MEMBER = "audio";
}

// The position is the meaning: type value 4 plays "ROLLER". Inserting a name in the middle shifts
// every later sound.
const std::vector<std::string>& AudioManager::DefaultSoundNames() {
    // Indexed by Configs::SOUND_TYPE.
    static const std::vector<std::string> names = {
        "CLICK_DOLL", "DRAG",  "DRESS_UP", "DRAW",   "ROLLER",  "SPRAY",    "EAT",   "DONE_DRAW",
        "BLINK",      "WATER", "MACHINE_ICE", "BAKE", "SPINKLE", "POP",     "TRAIN", "EGG_CRACK",
        "CAT_1",      "CAT_2", "CARPET",   "CLICK_BATH", "ON_BATH", "MACHINE_HAIR",
    };
    return names;
}

const std::vector<std::string>& AudioManager::DefaultMusicNames() {
    static const std::vector<std::string> names = {
        "HOME_DRESS_UP", "ROOM_1", "ROOM_2", "ROOM_3", "ROOM_4", "ROOM_5", "ROOM_6", "ROOM_7", "ROOM_8", "ROOM_9",
    };
    return names;
}

const std::vector<std::string>& AudioManager::DefaultCastle01Names() {
    static const std::vector<std::string> names = {"PIANO_1", "PIANO_2"};
    return names;
}

void AudioManager::Describe(engine::ClassBuilder<AudioManager>& c) {
    c.Field("_listSound", &AudioManager::_soundNames)
        .Field("_listBGMusic", &AudioManager::_musicNames)
        .Field("_listSoundCastle01", &AudioManager::_castle01Names);
}

AudioManager::AudioManager() = default;

// Fields are copied by hand: one added to the class must be listed here too, or a copy starts with
// its default value.
AudioManager::AudioManager(const AudioManager& other)
    : engine::ComponentT<AudioManager>(other),
      temp(other.temp),
      indexSound(other.indexSound),
      _soundNames(other._soundNames),
      _musicNames(other._musicNames),
      _castle01Names(other._castle01Names) {}

AudioManager::~AudioManager() {
    // Sources go before a device of our own.
    _bgMusic.reset();
    _soundFX.reset();
}

void AudioManager::Awake() {
    if (!_instance) {
        _instance = this;
    } else {
        spdlog::warn("AudioManager: a second one on \"{}\" is ignored", GetNode().Name());
    }
    _device = engine::AudioDevice::Current();
    if (!_device) {
        _ownDevice = std::make_unique<engine::AudioDevice>();
        _ownDevice->Open(true);
        _device = _ownDevice.get();
        spdlog::info("AudioManager: no audio device open, playing silently");
    }
    _bgMusic = std::make_unique<engine::MusicSource>(*_device);
    _bgMusic->SetLoop(true);
    _soundFX = std::make_unique<engine::EffectSource>(*_device);
    LoadClips();
    if (_instance == this) {
        // The instance is looked up when the dump is taken, not captured, so the callback holds no
        // pointer to a manager that may be gone.
        engine::StateDump::Register(DUMP_MEMBER, [] {
            AudioManager* am = Instance();
            if (!am || !am->_device) {
                nlohmann::ordered_json none;
                none["music"] = nullptr;
                none["musicPlaying"] = false;
                none["effects"] = nlohmann::ordered_json::array();
                return none;
            }
            // The sources of the instance are the ones the dump describes.
            am->_device->NoteUsed(am->_bgMusic.get());
            am->_device->NoteUsed(am->_soundFX.get());
            return am->_device->DumpState();
        });
    }
}

void AudioManager::Start() { PlayMusic(Configs::MUSIC_TYPE::HOME_DRESS_UP); }

void AudioManager::OnDestroy() {
    // Only the instance takes the dump away; the end of a second manager leaves the first one's in
    // place.
    if (_instance == this) {
        _instance = nullptr;
        engine::StateDump::Unregister(DUMP_MEMBER);
    }
    if (_bgMusic) _bgMusic->Stop();
    if (_soundFX) _soundFX->Stop();
}

// Each clip lands at the index of its name, which the lookups by type and index rely on.
void AudioManager::LoadClips() {
    auto load = [this](const std::vector<std::string>& names) {
        std::vector<engine::AudioClipPtr> clips;
        clips.reserve(names.size());
        for (const auto& n : names) clips.push_back(_device->Clip(n));
        return clips;
    };
    _listSound = load(_soundNames);
    _listBGMusic = load(_musicNames);
    _listSoundCastle01 = load(_castle01Names);
}

// Before Awake only the names are stored, and Awake loads them. Later calls reload all three lists
// but leave the clip on the music source as it is.
void AudioManager::SetSoundClips(const std::vector<std::string>& names) {
    _soundNames = names;
    if (_device) LoadClips();
}

void AudioManager::SetMusicClips(const std::vector<std::string>& names) {
    _musicNames = names;
    if (_device) LoadClips();
}

void AudioManager::SetCastle01Clips(const std::vector<std::string>& names) {
    _castle01Names = names;
    if (_device) LoadClips();
}

engine::AudioClipPtr AudioManager::Clip(const std::string& name) const {
    return _device ? _device->Clip(name) : nullptr;
}

engine::AudioClipPtr AudioManager::SoundClip(Configs::SOUND_TYPE type) const {
    // A negative value becomes a huge unsigned one, so the single test below catches both ends:
    // with the 22 default names, 21 is the last valid type.
    const auto i = static_cast<size_t>(type);
    if (i >= _listSound.size()) {
        spdlog::warn("AudioManager: no effect for sound type {}", static_cast<int>(type));
        return nullptr;
    }
    return _listSound[i];
}

void AudioManager::PlaySound(Configs::SOUND_TYPE type) {
    if (!_soundFX || !UserData::IsSound()) return;
    if (auto clip = SoundClip(type)) {
        _soundFX->PlayOneShot(clip);
        _soundFX->SetVolume(1);
    }
}

void AudioManager::PlayOnMusicSource(const engine::AudioClipPtr& clip) {
    // The clip is set even with music off, so that PlayMusic() can start it once the switch is on
    // again. Callers check _bgMusic first.
    _bgMusic->SetClip(clip);
    if (UserData::IsMusic()) {
        _bgMusic->Play();
        _bgMusic->SetVolume(1);
    } else {
        _bgMusic->Stop();
    }
}

void AudioManager::PlayMusic(int index) {
    if (!_bgMusic) return;
    if (index < 0 || static_cast<size_t>(index) >= _listBGMusic.size()) {
        spdlog::warn("AudioManager: no music {}, the current music stays", index);
        return;
    }
    // Kept even with music off, so PlayOutStage comes back to the right room.
    temp = _listBGMusic[static_cast<size_t>(index)];
    PlayOnMusicSource(temp);
}

// Brings the source in line with the music switch without changing its clip. Paused music resumes,
// and music already playing is left alone, so repeated calls do not restart it.
void AudioManager::PlayMusic() {
    if (!_bgMusic) return;
    if (!UserData::IsMusic()) {
        _bgMusic->Stop();
    } else if (_bgMusic->IsPaused()) {
        _bgMusic->UnPause();
    } else if (!_bgMusic->IsPlaying()) {
        _bgMusic->Play();
    }
}

void AudioManager::StopMusic() {
    if (_bgMusic) _bgMusic->Stop();
}

// True picks entry 0 ("PIANO_1" by default), false entry 1. The tune replaces `temp`, so it
// becomes the music that PlayOutStage returns to.
void AudioManager::ChangeMusicCastle01(bool isChange) {
    if (!_bgMusic) return;
    const size_t i = isChange ? 0 : 1;
    if (i >= _listSoundCastle01.size()) {
        spdlog::warn("AudioManager: no piano tune {}", i);
        return;
    }
    temp = _listSoundCastle01[i];
    PlayOnMusicSource(temp);
}

void AudioManager::PlayOnStage(const engine::AudioClipPtr& clip) {
    if (!_bgMusic) return;
    // temp keeps the room's music for PlayOutStage.
    _bgMusic->SetClip(clip);
    if (UserData::IsMusic()) {
        _bgMusic->Play();
        _bgMusic->SetVolume(1);
    }
}

void AudioManager::PlayOnHourse(const engine::AudioClipPtr& clip) { PlayOnStage(clip); }

// Ends a stage song by putting `temp` back; with music off the clip is only set, not started.
void AudioManager::PlayOutStage() {
    if (!_bgMusic) return;
    _bgMusic->SetClip(temp);
    if (UserData::IsMusic()) {
        _bgMusic->Play();
        _bgMusic->SetVolume(1);
    }
}

// Only chooses the loop; PlaySoundDrawDress starts it. A type with no clip passes null, the same
// as SetNoneAudio.
void AudioManager::SetSoundDrawDress(Configs::SOUND_TYPE type) {
    if (!_soundFX) return;
    indexSound = type;
    _soundFX->SetLoopClip(SoundClip(type));
}

void AudioManager::PlaySoundDrawDress() {
    if (!_soundFX || !UserData::IsSound()) return;
    _soundFX->Play();
    _soundFX->SetVolume(1);
}

void AudioManager::StopSoundDrawDress() {
    // Paused even with sound off: a tool sound started before the switch went off
    // would otherwise loop on for ever.
    if (_soundFX) _soundFX->Pause();
}

void AudioManager::SetNoneAudio() {
    if (_soundFX) _soundFX->SetLoopClip(nullptr);
}

// The effect-side partner of PlayMusic(): applies the sound switch to the effect source, whose
// loop clip is the one last set.
void AudioManager::PlaySound() {
    if (!_soundFX) return;
    if (UserData::IsSound()) {
        _soundFX->Play();
    } else {
        _soundFX->Stop();
    }
}

void AudioManager::Vibrate() {
    if (UserData::IsVibrate()) engine::Haptics::Vibrate(VIBRATE_MS);
}
