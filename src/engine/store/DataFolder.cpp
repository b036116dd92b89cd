/*
 * Works out which folder holds the program's data and remembers one choice for the whole process.
 * Resolve picks a path from its argument, the environment or the user database and creates the
 * folder, but does not remember it. Current fills the remembered value on first use, and
 * SetCurrent replaces it.
 */
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include "engine/store/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> s_current;

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    // The user database answers when HOME is unset or empty, as it can be for a process started
    // outside a login session.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return {};
}

fs::path DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] != '\0') {
        const fs::path base(xdg);
        // A relative value would name a different folder for each working folder.
        if (base.is_absolute()) {
            return base / DataFolder::APP_FOLDER_NAME;
        }
        spdlog::warn("DataFolder: ignoring relative XDG_DATA_HOME '{}'", xdg);
    }
    const fs::path home = HomeFolder();
    if (home.empty()) {
        spdlog::warn("DataFolder: no home folder known, using the working folder");
        return fs::current_path() / DataFolder::APP_FOLDER_NAME;
    }
    return home / ".local" / "share" / DataFolder::APP_FOLDER_NAME;
}

} // namespace

std::optional<fs::path> DataFolder::Resolve(const fs::path& overrideFolder) {
    const fs::path folder = overrideFolder.empty() ? DefaultFolder() : overrideFolder;
    if (!Files::MakeFolder(folder)) {
        return std::nullopt;
    }
    return folder;
}

const fs::path& DataFolder::Current() {
    if (!s_current) {
        const auto resolved = Resolve();
        // When the folder cannot be created the default path is kept all the same, so callers get
        // a path and the failure shows when they use it.
        s_current = resolved ? *resolved : DefaultFolder();
        spdlog::info("DataFolder: using {}", s_current->string());
    }
    return *s_current;
}

void DataFolder::SetCurrent(const fs::path& folder) {
    s_current = folder;
}

bool DataFolder::HasCurrent() {
    return s_current.has_value();
}

} // namespace engine
