/*
 * Resolves font names to files and keeps each opened font in one shared cache keyed by file and
 * pixel size. Open goes through FileFor and then OpenFile, which starts SDL_ttf on first need, and
 * turns to the fallback file when that yields null.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/content/Resources.h"

namespace engine {

namespace {

struct Fonts {
    bool Started = false;
    std::map<std::pair<std::string, int>, TTF_Font*> Open;  // by file and size
    ~Fonts() { Close(); }
    void Close() {
        // Fonts must be closed before TTF_Quit. Entries may be null, because failed opens are
        // cached as well.
        for (auto& [key, font] : Open)
            if (font) TTF_CloseFont(font);
        Open.clear();
        if (Started) TTF_Quit();
        // Clearing the flag lets the next OpenFile start the library again.
        Started = false;
    }
};

Fonts& TheFonts() {
    static Fonts fonts;
    return fonts;
}

bool Start() {
    auto& f = TheFonts();
    if (f.Started) return true;
    if (TTF_Init() != 0) {
        spdlog::error("Fonts: TTF_Init failed: {}", TTF_GetError());
        return false;
    }
    f.Started = true;
    return true;
}

TTF_Font* OpenFile(const std::string& file, int size) {
    if (file.empty() || !Start()) return nullptr;
    auto& f = TheFonts();
    const auto key = std::make_pair(file, size);
    if (auto it = f.Open.find(key); it != f.Open.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) spdlog::error("Fonts: cannot open '{}' at {}: {}", file, size, TTF_GetError());
    // A failure is stored as null, so a bad file is tried and logged once per size until CloseAll
    // empties the cache.
    f.Open.emplace(key, font);
    return font;
}

// The name becomes part of a path, so separators and ".." are refused; FileFor then goes straight
// to the default font.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

std::string FontLibrary::FileFor(std::string_view name) {
    namespace fs = std::filesystem;
    if (IsPlainName(name)) {
        const fs::path content = Resources::ContentRoot() / "Fonts" / (std::string(name) + ".ttf");
        if (fs::exists(content)) return content.string();
        const fs::path system = fs::path(QUICKSAND_DIR) / (std::string(name) + ".ttf");
        if (fs::exists(system)) return system.string();
    }
    const fs::path standard = fs::path(QUICKSAND_DIR) / (std::string(DEFAULT_FONT) + ".ttf");
    if (fs::exists(standard)) return standard.string();
    if (fs::exists(FALLBACK_FILE)) return FALLBACK_FILE;
    return {};
}

void* FontLibrary::Open(std::string_view name, int pixelSize) {
    // Clamped before it becomes part of the cache key, so sizes 0 and -3 both share the entry for
    // 1.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    TTF_Font* font = OpenFile(FileFor(name), pixelSize);
    return font ? font : OpenFallback(pixelSize);
}

void* FontLibrary::OpenFallback(int pixelSize) {
    return OpenFile(FALLBACK_FILE, std::clamp(pixelSize, 1, 1000));
}

// Handles given out earlier are invalid after this and must be fetched again through Open.
void FontLibrary::CloseAll() { TheFonts().Close(); }

}  // namespace engine
