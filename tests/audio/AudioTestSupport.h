/*
 * Gives the audio tests a throwaway content folder, with sound files written on the spot, and a
 * way to run SDL without a sound card. The folder lives as long as its TempContent object, so that
 * object must outlast whatever reads from it.
 */
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace audiotest {

// A fresh content folder with a Sounds/ subfolder, removed afterwards.
class TempContent {
public:
    TempContent() {
        std::random_device rd;
        _root = std::filesystem::temp_directory_path() /
                ("playhouse-audio-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_root / "Sounds");
    }
    ~TempContent() {
        // The error code keeps remove_all from throwing, which in a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    const std::filesystem::path& Root() const { return _root; }
    std::filesystem::path Sound(const std::string& file) const { return _root / "Sounds" / file; }

    // A short 16-bit mono PCM tone.
    void WriteWav(const std::string& file, int samples = 2205) const {
        std::ofstream out(Sound(file), std::ios::binary);
        // Writes the bytes as they lie in memory; WAV wants the low byte first, so this needs a
        // little-endian machine.
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        const uint32_t bytes = static_cast<uint32_t>(samples) * 2;
        out.write("RIFF", 4);
        u32(36 + bytes);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        u32(44100);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(bytes);
        // A square wave with a period of 50 samples, 441 Hz at 22050 samples a second; the default
        // 2205 samples last a tenth of a second.
        for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50 < 25) ? 3000 : -3000));
    }

    void WriteBytes(const std::string& file, const std::string& bytes) const {
        std::ofstream(Sound(file), std::ios::binary) << bytes;
    }

private:
    std::filesystem::path _root;
};

inline void UseDummyAudioDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

}  // namespace audiotest
