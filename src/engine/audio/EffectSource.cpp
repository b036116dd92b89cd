/*
 * Plays one-shots and a single loop on whatever mixer channels are free. A finished channel can be
 * given to another sound, so a remembered channel number counts only while that channel still
 * plays the expected chunk; PruneShots() and LoopChannelValid() check this before a channel is
 * changed. Without a mixer the same calls only move the state and feed the device's records.
 */
#include "engine/audio/EffectSource.h"

#include <algorithm>
#include <cmath>

#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {
constexpr int MAX_CHANNELS = 64;
}

EffectSource::EffectSource(AudioDevice& device) : _device(&device) { _device->Attach(this); }

EffectSource::~EffectSource() {
    ReleaseChannels();
    if (_device) _device->Detach(this);
}

bool EffectSource::Mixing() const { return _device && _device->IsMixer(); }

int EffectSource::MixVolume() const {
    // Muting leaves _volume alone, so unmuting brings it back. A volume of 0.5 gives 64 of the
    // mixer's 128.
    return _mute ? 0 : static_cast<int>(std::lround(_volume * MIX_MAX_VOLUME));
}

// Callers check Mixing() first, since _device is used without a test. Returns -1 when the clip
// does not decode or no channel can be had.
int EffectSource::StartChannel(const AudioClipPtr& clip, int loops) {
    if (!_device->Decode(clip)) return -1;
    int channel = Mix_PlayChannel(-1, clip->Chunk(), loops);
    if (channel < 0) {
        // Every channel is busy: open more, up to a cap, rather than drop the sound.
        int count = Mix_AllocateChannels(-1);
        if (count < MAX_CHANNELS) {
            // Doubles the pool: 16 channels become 32, then 64, and after that the sound is
            // dropped.
            Mix_AllocateChannels(std::min(MAX_CHANNELS, count * 2));
            channel = Mix_PlayChannel(-1, clip->Chunk(), loops);
        }
    }
    if (channel < 0) {
        spdlog::debug("audio: no free channel for '{}'", clip->Name());
        return -1;
    }
    // A channel keeps the volume of its previous sound, so it is set on each start.
    Mix_Volume(channel, MixVolume());
    return channel;
}

void EffectSource::PruneShots() {
    std::erase_if(_shots, [](const Shot& shot) {
        return !Mix_Playing(shot.Channel) || Mix_GetChunk(shot.Channel) != shot.Clip->Chunk();
    });
}

void EffectSource::PlayOneShot(const AudioClipPtr& clip) {
    if (!clip || !_device) return;
    _device->NoteUsed(this);
    // Tested before mute, so a missing clip is recorded even while muted.
    if (clip->IsNull()) {
        _device->RecordMissing(*clip);
        return;
    }
    if (_mute) return;
    if (Mixing()) {
        PruneShots();
        int channel = StartChannel(clip, 0);
        // A failed decode has just made the clip null, which tells it apart from a lack of free
        // channels. In that second case the effect is still recorded as played.
        if (channel < 0 && clip->IsNull()) {
            _device->RecordMissing(*clip);  // the file would not decode
            return;
        }
        if (channel >= 0) _shots.push_back({channel, clip});
    }
    _device->RecordEffect(*clip);
}

void EffectSource::SetLoopClip(AudioClipPtr clip) {
    if (_device) _device->NoteUsed(this);
    if (clip == _loopClip) return;
    // Must come before the swap: the channel is recognised by the old clip's chunk, and would loop
    // on unnoticed once _loopClip had changed.
    Stop();
    _loopClip = std::move(clip);
}

bool EffectSource::LoopChannelValid() const {
    // Mix_Playing() also counts a paused channel, so a paused loop stays valid and can be resumed.
    return Mixing() && _loopChannel >= 0 && _loopClip && _loopClip->Chunk() &&
           Mix_GetChunk(_loopChannel) == _loopClip->Chunk() && Mix_Playing(_loopChannel);
}

void EffectSource::Play() {
    if (_device) _device->NoteUsed(this);
    Stop();
    if (!_loopClip || _loopClip->IsNull()) return;  // silence
    if (Mixing()) {
        _loopChannel = StartChannel(_loopClip, -1);
        if (_loopChannel < 0) return;
    }
    _state = State::Playing;
}

void EffectSource::Pause() {
    if (_state != State::Playing) return;
    if (LoopChannelValid()) Mix_Pause(_loopChannel);
    _state = State::Paused;
}

void EffectSource::UnPause() {
    if (_state != State::Paused) return;
    if (Mixing()) {
        // The channel was lost during the pause, so there is nothing to resume.
        if (!LoopChannelValid()) {
            _state = State::Stopped;
            return;
        }
        Mix_Resume(_loopChannel);
    }
    _state = State::Playing;
}

void EffectSource::Stop() {
    if (LoopChannelValid()) Mix_HaltChannel(_loopChannel);
    _loopChannel = -1;
    _state = State::Stopped;
}

bool EffectSource::IsPlaying() const {
    if (_state != State::Playing) return false;
    if (Mixing()) return LoopChannelValid() && Mix_Paused(_loopChannel) == 0;
    return true;
}

void EffectSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) {
        spdlog::warn("audio: effects volume {} ignored", volume);
        return;
    }
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void EffectSource::SetMute(bool mute) {
    _mute = mute;
    ApplyVolume();
}

void EffectSource::ApplyVolume() {
    if (!Mixing()) return;
    PruneShots();
    for (const auto& shot : _shots) Mix_Volume(shot.Channel, MixVolume());
    if (LoopChannelValid()) Mix_Volume(_loopChannel, MixVolume());
}

void EffectSource::ReleaseChannels() {
    if (Mixing()) {
        PruneShots();
        for (const auto& shot : _shots) Mix_HaltChannel(shot.Channel);
        if (LoopChannelValid()) Mix_HaltChannel(_loopChannel);
        // On a null device the state is kept, as there was no sound to cut off.
        if (_state != State::Stopped) _state = State::Stopped;
    }
    _shots.clear();
    _loopChannel = -1;
}

void EffectSource::Orphan() {
    ReleaseChannels();
    _device = nullptr;
}

}  // namespace engine
