#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/store/Files.h"

namespace engine {

// Writes whole files on one worker thread, so a frame never waits for the disk. Each write
// goes through Files::AtomicWrite (temporary file, fsync, rename): until the rename the
// earlier file is whole, and a crash at any point leaves the earlier file or the new one.
//
// Per file the latest snapshot wins and nothing is written out of order: a write handed over
// while an older one of the same file still waits takes that one's place in the queue (the
// older one is never written); one handed over while an older one is on disk already waits
// behind it. Reads through Files (ReadFile, Exists, RemoveStaleTemps, MoveAside) and direct
// Files::AtomicWrite calls first wait for the writes of their file handed over here, so no
// reader of this process sees an older file than one already saved.
//
// Destroying the writer finishes every write handed over; quitting flushes the shared one.
class BackgroundWriter {
public:
    // Whether a write reached the disk (false when it failed; the failure is logged). A write
    // replaced before it began answers with the result of the one that replaced it.
    using Result = std::shared_future<bool>;
    // Makes the bytes on the worker (an encoder); nothing when it failed (it logs why).
    using Producer = std::function<std::optional<std::string>()>;

    BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;
    ~BackgroundWriter();

    // The game's writer (room files, painted pictures), started on first use.
    static BackgroundWriter& Shared();
    // Waits for the shared writer's writes of path, or of every file when path is empty;
    // nothing to do when the shared writer was never started.
    static void WaitForShared(const std::filesystem::path& path = {});

    Result Write(const std::filesystem::path& path, std::string bytes, Files::Sync sync = Files::Sync::FileAndFolder);
    Result Write(const std::filesystem::path& path, Producer produce, Files::Sync sync = Files::Sync::FileAndFolder);

    // Blocks until no write of path waits or is under way. On the worker itself it returns at
    // once (its own write of that file is the one under way).
    void WaitFor(const std::filesystem::path& path);
    // Blocks until every write handed over so far is done.
    void Flush();
    // A write of path waits or is under way.
    bool Pending(const std::filesystem::path& path) const;

    // A result that is already known (a write refused before it was handed over).
    static Result Ready(bool written);

private:
    struct Job {
        std::filesystem::path Path;  // the key: absolute and normal
        Producer Produce;
        Files::Sync Sync = Files::Sync::FileAndFolder;
        std::shared_ptr<std::promise<bool>> Done;
        Result Answer;
    };

    static std::filesystem::path Key(const std::filesystem::path& path);
    bool PendingLocked(const std::filesystem::path& key) const;
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _work;  // a job was queued, or the writer stops
    std::condition_variable _idle;  // a job was finished
    // Writes not begun, oldest first; at most one per file.
    std::deque<Job> _queue;
    // The file being written now (empty when none); it has left the queue.
    std::filesystem::path _writing;
    bool _stopping = false;
    std::thread _worker;  // last: it starts once everything above exists
};

} // namespace engine
