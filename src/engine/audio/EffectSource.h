#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioDevice;

// Sound effects: one-shots that overlap each other, plus one looping clip
// (a tool sound) that plays, pauses and stops on its own. Starting a one-shot
// never touches the loop. On a null device only the state is kept.
class EffectSource {
public:
    explicit EffectSource(AudioDevice& device);
    ~EffectSource();
    EffectSource(const EffectSource&) = delete;
    EffectSource& operator=(const EffectSource&) = delete;

    // Plays the clip once. Nothing is heard (or recorded) while muted or for a null clip.
    void PlayOneShot(const AudioClipPtr& clip);

    // The looping clip; none (nullptr) is allowed. A different clip stops the loop.
    void SetLoopClip(AudioClipPtr clip);
    const AudioClipPtr& LoopClip() const { return _loopClip; }
    // Starts the loop from its beginning.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const { return _state == State::Paused; }

    // 0..1, clamped; a non-number is ignored. Applies to sounds already playing.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    void SetMute(bool mute);
    bool Mute() const { return _mute; }

    // Device side: the mixer closes.
    void ReleaseChannels();
    // Device side: the device is destroyed; the source stays as a silent shell.
    void Orphan();

private:
    enum class State { Stopped, Playing, Paused };
    struct Shot {
        int Channel;
        AudioClipPtr Clip;
    };
    int StartChannel(const AudioClipPtr& clip, int loops);
    bool Mixing() const;
    bool LoopChannelValid() const;
    int MixVolume() const;
    void ApplyVolume();
    void PruneShots();

    AudioDevice* _device;
    AudioClipPtr _loopClip;
    State _state = State::Stopped;
    int _loopChannel = -1;
    float _volume = 1.0f;
    bool _mute = false;
    std::vector<Shot> _shots;
};

}  // namespace engine
