#pragma once
#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

// A named sound file. A clip whose file is missing or cannot be decoded is a
// null clip: it keeps its name (so callers and dumps can tell what was asked
// for) and plays as silence.
class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path path);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    const std::filesystem::path& Path() const { return _path; }
    bool IsNull() const { return _path.empty() || _broken; }

    // Length in seconds once decoded by a mixer device, else 0.
    double Seconds() const { return _seconds; }

    // Engine side: decoded samples for mixer channels (owned by the clip).
    Mix_Chunk* Chunk() const { return _chunk; }
    void SetChunk(Mix_Chunk* chunk, double seconds);
    void ReleaseChunk();
    // The file exists but the decoder refused it; from now on the clip is null.
    void MarkBroken() { _broken = true; }

private:
    std::string _name;
    std::filesystem::path _path;
    Mix_Chunk* _chunk = nullptr;
    double _seconds = 0.0;
    bool _broken = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
