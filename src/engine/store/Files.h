#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file operations on the data folder. Every write goes through AtomicWrite so that a crash
// leaves either the old or the new file on disk, never a torn one.
class Files {
public:
    // Text in every temporary file name, so leftovers of a crash can be recognised.
    static constexpr const char* TEMP_MARK = ".tmp-";
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";

    // What is flushed to disk: the file, then the folder so the rename itself is durable
    // (FileAndFolder), or the file alone (FileOnly: after a power cut the folder may still
    // show the old file, whole; one fsync fewer).
    enum class Sync { FileAndFolder, FileOnly };

    // Writes bytes to a temporary file beside path, flushes it to disk and renames it over path.
    // On failure the old file (if any) is untouched, the temporary file is removed and false is returned.
    static bool AtomicWrite(const std::filesystem::path& path, std::string_view bytes, Sync sync = Sync::FileAndFolder);

    // What any read takes at most; each kind of file the game reads has its own, smaller cap
    // (room files, settings, painted pictures, scripts; listed in the README).
    static constexpr std::uintmax_t MAX_READ_BYTES = 64u << 20;

    // The whole file, or nothing when it does not exist, is not a regular file, is larger
    // than maxBytes or cannot be read; `why` (when given) then says which.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                               std::uintmax_t maxBytes = MAX_READ_BYTES,
                                               std::string* why = nullptr);

    static bool Exists(const std::filesystem::path& path);

    // Creates the folder and its parents; true when it exists afterwards.
    static bool MakeFolder(const std::filesystem::path& folder);

    // Bytes available to this process in the folder's file system; 0 when it cannot be asked,
    // so callers that check before writing stay on the safe side.
    static std::uintmax_t FreeSpace(const std::filesystem::path& folder);

    // Renames path to path + ".corrupt" so that a file we cannot use is kept for the player.
    // An older ".corrupt" of the same name is replaced (logged). Returns false when the rename failed.
    static bool MoveAside(const std::filesystem::path& path);

    // Removes temporary files of AtomicWrite(path, ...) left behind by a crash, and anything
    // else by such a name (a folder too). Returns how many.
    static int RemoveStaleTemps(const std::filesystem::path& path);
    // The same for every file of the folder: whatever has a temporary file's name goes.
    static int RemoveStaleTempsIn(const std::filesystem::path& folder);
    // Whether a name is one AtomicWrite gives its temporary files (name + TEMP_MARK + 6 characters).
    static bool IsTempName(std::string_view name);
};

} // namespace engine
