#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace engine {

AudioClip::AudioClip(std::string name, std::filesystem::path path)
    : _name(std::move(name)), _path(std::move(path)) {}

AudioClip::~AudioClip() { ReleaseChunk(); }

void AudioClip::SetChunk(Mix_Chunk* chunk, double seconds) {
    ReleaseChunk();
    _chunk = chunk;
    _seconds = seconds;
}

void AudioClip::ReleaseChunk() {
    // Freeing a chunk also halts any channel still playing it. The device
    // releases every chunk before it closes the mixer, so this never runs late.
    if (_chunk) {
        Mix_FreeChunk(_chunk);
        _chunk = nullptr;
    }
}

}  // namespace engine
