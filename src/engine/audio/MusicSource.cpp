/*
 * Plays one clip through the mixer's single music stream. Play() claims that stream from the
 * device, which makes the former owner release its own, then loads the clip if needed and starts
 * it. The mixer's halt, pause, resume and volume calls act on whatever music is running, so they
 * are made only after OwnsStream() confirms that it belongs to this source. Without a mixer only
 * the state changes.
 */
#include "engine/audio/MusicSource.h"

#include <algorithm>
#include <cmath>

#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "engine/audio/AudioDevice.h"

namespace engine {

MusicSource::MusicSource(AudioDevice& device) : _device(&device) { _device->Attach(this); }

MusicSource::~MusicSource() {
    ReleaseStream();
    if (_device) _device->Detach(this);
}

std::string MusicSource::ClipName() const { return _clip ? _clip->Name() : std::string(); }

void MusicSource::SetClip(AudioClipPtr clip) {
    if (_device) _device->NoteUsed(this);
    if (clip == _clip) return;
    // Halts the sound but keeps the loaded stream; LoadStream() replaces it once it sees that
    // _streamClip differs.
    Stop();
    _clip = std::move(clip);
}

bool MusicSource::OwnsStream() const {
    return _device && _device->IsMixer() && _device->MusicStreamOwner() == this && _stream;
}

bool MusicSource::LoadStream() {
    // Replaying the same clip reuses the open stream instead of loading the file again.
    if (_stream && _streamClip == _clip) return true;
    ReleaseStream();
    if (!_clip || _clip->IsNull()) return false;
    _stream = Mix_LoadMUS(_clip->Path().string().c_str());
    if (!_stream) {
        spdlog::warn("audio: cannot stream '{}' ({}), it plays as silence",
                     _clip->Path().string(), Mix_GetError());
        _clip->MarkBroken();
        return false;
    }
    _streamClip = _clip;
    return true;
}

void MusicSource::Play() {
    if (_device) _device->NoteUsed(this);
    if (!_clip || _clip->IsNull()) {
        // A missing clip is silence: nothing plays, nothing breaks.
        Stop();
        return;
    }
    if (_device && _device->IsMixer()) {
        _device->ClaimMusicStream(this);
        // -1 repeats without end, 1 plays the clip once.
        if (!LoadStream() || Mix_PlayMusic(_stream, _loop ? -1 : 1) != 0) {
            _state = State::Stopped;
            return;
        }
        // The music volume is shared by the whole mixer, and SetVolume() does not reach it while
        // another source owns the stream, so it is applied on each start.
        ApplyVolume();
    }
    // Set last, because LoadStream() can reset the state to Stopped while it replaces an old
    // stream.
    _state = State::Playing;
}

void MusicSource::Stop() {
    if (OwnsStream()) Mix_HaltMusic();
    _state = State::Stopped;
}

void MusicSource::Pause() {
    // Asks IsPlaying() rather than _state, which stays Playing after a clip has ended on its own;
    // such a clip must not turn into a paused one.
    if (!IsPlaying()) return;
    if (OwnsStream()) Mix_PauseMusic();
    _state = State::Paused;
}

void MusicSource::UnPause() {
    if (_state != State::Paused) return;
    if (OwnsStream()) {
        Mix_ResumeMusic();
    } else if (_device && _device->IsMixer()) {
        // The stream went to another source meanwhile: the pause cannot be resumed.
        _state = State::Stopped;
        return;
    }
    _state = State::Playing;
}

bool MusicSource::IsPlaying() const {
    if (_state != State::Playing) return false;
    if (_device && _device->IsMixer()) {
        // A clip that does not loop ends on its own.
        return OwnsStream() && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    }
    return true;
}

void MusicSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) {
        spdlog::warn("audio: music volume {} ignored", volume);
        return;
    }
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void MusicSource::ApplyVolume() const {
    if (OwnsStream()) Mix_VolumeMusic(static_cast<int>(std::lround(_volume * MIX_MAX_VOLUME)));
}

void MusicSource::ReleaseStream() {
    if (_stream) {
        // Comes before the stream is freed and cleared, since OwnsStream() is false without one.
        if (OwnsStream()) Mix_HaltMusic();
        Mix_FreeMusic(_stream);
        _stream = nullptr;
        _streamClip.reset();
    }
    if (_device && _device->IsMixer() && _state != State::Stopped) _state = State::Stopped;
}

void MusicSource::Orphan() {
    ReleaseStream();
    _device = nullptr;
}

}  // namespace engine
