#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Where every file of the player lives. The app resolves it once at start (from --data-dir or the
// XDG locations) and makes it current; tests point it at a temp folder.
class DataFolder {
public:
    static constexpr const char* APP_FOLDER_NAME = "playhouse-castles";

    // The override when given, else $XDG_DATA_HOME/playhouse-castles (only an absolute
    // $XDG_DATA_HOME counts), else ~/.local/share/playhouse-castles. Creates the folder;
    // nothing when it cannot be created.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& overrideFolder = {});

    // The current data folder; resolves the default location on first use when none was set.
    static const std::filesystem::path& Current();
    static void SetCurrent(const std::filesystem::path& folder);
    static bool HasCurrent();
};

} // namespace engine
