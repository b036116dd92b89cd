#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The disk as it is, past the game's file layer: Files::ReadFile waits for a save of the file
// still on its way, these do not.
inline void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
