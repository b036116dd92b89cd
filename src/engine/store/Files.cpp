/*
 * Reads, replaces, renames and cleans up whole files, reporting failure through return values and
 * the log. A write fills a temporary file beside its target and renames it into place, and the
 * cleanup functions find leftovers by the mark in the temporary name. Operations on a file first
 * wait for the background writer's work on it, so they act on the newest saved state. MakeFolder
 * and FreeSpace touch no single file and do not wait.
 */
#include "engine/store/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include "engine/store/BackgroundWriter.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// write may take fewer bytes than it was offered, so the loop goes on from where it stopped: if 4
// of 10 bytes are taken, the next call offers the 6 from data + 4. An interrupted call is
// repeated. On false, errno holds the reason, and AtomicWrite logs it.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            // A result of 0 sets no errno, so one is supplied for the log; returning here also
            // keeps the loop from spinning without progress.
            errno = EIO;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the write, so it only logs.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    if (::fsync(fd) != 0) {
        spdlog::debug("Files: fsync of folder {} failed: {}", folder.string(), std::strerror(errno));
    }
    ::close(fd);
}

} // namespace

bool Files::AtomicWrite(const fs::path& path, std::string_view bytes, Sync sync) {
    BackgroundWriter::WaitForShared(path);  // never overtaken by an older snapshot
    // The temporary file lies in the target's own folder because rename cannot cross file systems.
    // mkstemp overwrites the six X's inside this string, so afterwards temp holds the real name
    // that rename and unlink need.
    std::string temp = path.string() + TEMP_MARK + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        spdlog::error("Files: cannot create a temporary file for {}: {}", path.string(), std::strerror(errno));
        return false;
    }

    const char* failedStep = nullptr;
    int failedErrno = 0;
    // The chain stops at the first step that fails. mkstemp creates the file readable by its owner
    // only, hence the chmod to 0644. The fsync has to come before the rename, or after a power cut
    // the final name could stand for content that never reached the disk.
    if (!WriteAll(fd, bytes)) {
        failedStep = "write";
    } else if (::fchmod(fd, 0644) != 0) {
        failedStep = "chmod";
    } else if (::fsync(fd) != 0) {
        failedStep = "fsync";
    }
    // errno is copied before close, which may overwrite it.
    if (failedStep != nullptr) {
        failedErrno = errno;
    }
    // close runs on every path so the descriptor is not leaked, but its error counts only when no
    // earlier step failed, so the log names the first cause.
    if (::close(fd) != 0 && failedStep == nullptr) {
        failedStep = "close";
        failedErrno = errno;
    }
    if (failedStep == nullptr && ::rename(temp.c_str(), path.c_str()) != 0) {
        failedStep = "rename";
        failedErrno = errno;
    }
    if (failedStep != nullptr) {
        ::unlink(temp.c_str());
        spdlog::error("Files: writing {} failed at {}: {}; the old file is kept", path.string(), failedStep,
                      std::strerror(failedErrno));
        return false;
    }
    if (sync == Sync::FileAndFolder) SyncFolder(path.parent_path());
    return true;
}

std::optional<std::string> Files::ReadFile(const fs::path& path, std::uintmax_t maxBytes, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Waiting comes before the checks below, since a file whose first write is still queued would
    // otherwise seem not to exist.
    BackgroundWriter::WaitForShared(path);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return fail(fs::exists(path, ec) ? "it is not a regular file" : "it does not exist");
    }
    // C stdio: a read error is a return value here, where a stream buffer would throw.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        spdlog::warn("Files: cannot open {} for reading", path.string());
        return fail("it cannot be opened");
    }
    // The size is asked of the open file, not of the path, so it belongs to the file that is read
    // even if another is renamed over the path meanwhile. This refuses a large file before any of
    // it is loaded.
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        spdlog::warn("Files: {} is {} bytes, more than the {} allowed; not read", path.string(), info.st_size, maxBytes);
        return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string bytes;
    char buffer[64 * 1024];
    // The limit is checked before each append, so bytes never holds more than maxBytes; a file of
    // exactly maxBytes is still accepted.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        // The size can change while it is read (or lie, as files of /proc do).
        if (bytes.size() + n > maxBytes) {
            spdlog::warn("Files: {} grew past the {} bytes allowed while read; not read", path.string(), maxBytes);
            return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
        }
        bytes.append(buffer, n);
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart,
    // and without it a partly read file would pass as whole.
    if (std::ferror(file.get())) {
        spdlog::warn("Files: reading {} failed", path.string());
        return fail("it cannot be read");
    }
    return bytes;
}

bool Files::Exists(const fs::path& path) {
    BackgroundWriter::WaitForShared(path);
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::MakeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories also returns false when the folder was already there, so the result is
    // judged by whether a folder exists now.
    if (fs::is_directory(folder, ec)) {
        return true;
    }
    spdlog::error("Files: cannot create folder {}: {}", folder.string(), ec.message());
    return false;
}

std::uintmax_t Files::FreeSpace(const fs::path& folder) {
    std::error_code ec;
    const fs::space_info info = fs::space(folder, ec);
    if (ec) {
        spdlog::warn("Files: cannot ask free space of {}: {}", folder.string(), ec.message());
        return 0;
    }
    return info.available;
}

bool Files::MoveAside(const fs::path& path) {
    BackgroundWriter::WaitForShared(path);
    const fs::path aside = path.string() + CORRUPT_SUFFIX;
    if (Exists(aside)) {
        spdlog::warn("Files: replacing the older {}", aside.string());
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        spdlog::error("Files: cannot move {} aside: {}", path.string(), ec.message());
        return false;
    }
    spdlog::warn("Files: moved unusable {} aside to {}", path.string(), aside.string());
    return true;
}

bool Files::IsTempName(std::string_view name) {
    constexpr std::size_t SUFFIX = 6;  // mkstemp's XXXXXX
    const std::size_t mark = name.rfind(TEMP_MARK);
    // Example: in "a.tmp-Ab12Cd" the mark starts at 1, and 1 + 5 + 6 is the name's length of 12,
    // so it matches. A name that begins with the mark has no file name before it and does not
    // match.
    return mark != std::string_view::npos && mark > 0 && name.size() == mark + std::strlen(TEMP_MARK) + SUFFIX;
}

namespace {

// Removes every entry of the folder whose name passes `stale`; a folder goes with its content.
template <class Stale>
int RemoveEntries(const fs::path& folder, Stale stale) {
    int removed = 0;
    std::error_code ec;
    std::vector<fs::path> doomed;
    // Names are collected first and removed afterwards, because it is unspecified whether a
    // directory iterator notices entries removed during the walk. A folder that cannot be opened
    // ends the loop at once and gives 0.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (stale(it->path().filename().string())) doomed.push_back(it->path());
    }
    for (const fs::path& entry : doomed) {
        std::error_code removeError;
        // On an error remove_all returns the largest value of its type, which is also above 0, so
        // the error code must be checked too. An entry that has already vanished gives 0 without
        // an error and is neither counted nor logged.
        if (fs::remove_all(entry, removeError) > 0 && !removeError) {
            ++removed;
            spdlog::info("Files: removed a leftover temporary {}", entry.string());
        } else if (removeError) {
            spdlog::warn("Files: cannot remove the leftover temporary {}: {}", entry.string(), removeError.message());
        }
    }
    return removed;
}

} // namespace

int Files::RemoveStaleTemps(const fs::path& path) {
    BackgroundWriter::WaitForShared(path);  // the temporary file of a write under way is not stale
    // A bare file name has an empty parent path, which stands for the working folder.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string prefix = path.filename().string() + TEMP_MARK;
    return RemoveEntries(folder, [&](const std::string& name) {
        // Any non-empty ending after the prefix matches here, whereas IsTempName asks for exactly
        // six characters.
        return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
    });
}

int Files::RemoveStaleTempsIn(const fs::path& folder) {
    BackgroundWriter::WaitForShared();
    return RemoveEntries(folder, [](const std::string& name) { return IsTempName(name); });
}

} // namespace engine
