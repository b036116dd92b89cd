#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

struct _Mix_Music;

namespace engine {

class AudioDevice;

// Background music: one clip at a time, streamed by the mixer. On a null
// device it keeps the same state without making sound.
class MusicSource {
public:
    explicit MusicSource(AudioDevice& device);
    ~MusicSource();
    MusicSource(const MusicSource&) = delete;
    MusicSource& operator=(const MusicSource&) = delete;

    // Giving a different clip stops the one that plays; the same clip keeps playing.
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return _clip; }
    // Empty when no clip is set.
    std::string ClipName() const;
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }

    // Starts the clip from its beginning; a null clip stays silent.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return _state == State::Paused; }

    // 0..1; values outside are clamped, a non-number is ignored.
    void SetVolume(float volume);
    float Volume() const { return _volume; }

    // Device side: the mixer closes or another source took the music stream.
    void ReleaseStream();
    // Device side: the device is destroyed; the source stays as a silent shell.
    void Orphan();

private:
    enum class State { Stopped, Playing, Paused };
    bool LoadStream();
    void ApplyVolume() const;
    bool OwnsStream() const;

    AudioDevice* _device;
    AudioClipPtr _clip;
    bool _loop = true;
    float _volume = 1.0f;
    State _state = State::Stopped;
    _Mix_Music* _stream = nullptr;
    AudioClipPtr _streamClip;
};

}  // namespace engine
