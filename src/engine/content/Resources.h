#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Template.h"
#include "engine/content/TypeCodec.h"

namespace engine {

// Content by resource path. "Scenes/GamePlay" is the template file
// <content root>/Scenes/GamePlay.json; a resource folder ("DataInRoom/DataRoom00") is a
// directory whose index.json lists its templates (and assets) in their fixed order.
// Loaded templates and JSON files are cached until ClearCache or SetContentRoot.
// Paths are relative, '/'-separated, without "." or ".." parts; anything else is refused.
// Main thread only.
class Resources {
public:
    // The content root; PLAYHOUSE_CONTENT_DIR unless changed (tests point it at fixtures).
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& ContentRoot();
    static void ClearCache();

    // A compiled template, or null with the reason logged (and in `error`).
    static std::shared_ptr<const Template> Load(std::string_view path);
    static std::shared_ptr<const Template> Load(std::string_view path, std::string& error);
    // Compiles JSON that does not come from a file (generated content, tests); not cached.
    static std::shared_ptr<const Template> Compile(const ordered_json& json, std::string_view label,
                                                   std::string& error);
    // True when the template file exists (does not load it).
    static bool Exists(std::string_view path);

    // Every template of a resource folder in index order. A template that fails to load
    // keeps its place as null, so the ones after it keep their positions (item ids).
    static std::vector<std::shared_ptr<const Template>> LoadAll(std::string_view folder,
                                                                std::string* error = nullptr);
    // The folder's template paths ("DataInRoom/DataRoom00/BG", ...) in index order.
    static std::vector<std::string> TemplatePaths(std::string_view folder, std::string* error = nullptr);
    // The folder's asset paths ("Colors/Solid/Red.svg", ...) in index order.
    static std::vector<std::string> AssetPaths(std::string_view folder, std::string* error = nullptr);

    // Any JSON data file by path (without ".json"), cached; null when missing or malformed.
    static std::shared_ptr<const ordered_json> LoadJson(std::string_view path, std::string* error = nullptr);

    // The file of a sprite, sound, font... ("Sprites/Room00/Table.svg"); empty for a
    // path that is absolute or climbs out of the content root. Existence is not checked.
    static std::filesystem::path AssetPath(std::string_view path);

    static bool IsValidPath(std::string_view path);
};

}  // namespace engine
