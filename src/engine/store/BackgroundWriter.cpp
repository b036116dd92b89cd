/*
 * Writes files on one worker thread, so callers need not wait for the disk. Write queues a job and
 * returns a shared future; Run takes jobs from the front, calls each producer for its bytes and
 * hands them to Files::AtomicWrite. _mutex guards _queue, _writing and _stopping, while _work
 * wakes the worker and _idle wakes callers in WaitFor and Flush. At most one job per path waits in
 * the queue.
 */
#include "engine/store/BackgroundWriter.h"

#include <atomic>
#include <exception>

#include <spdlog/spdlog.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The shared writer once it exists; Files asks it without starting it.
std::atomic<BackgroundWriter*> gShared{nullptr};

} // namespace

// The thread starts here, so _worker must be declared after every member that Run uses.
BackgroundWriter::BackgroundWriter() : _worker([this] { Run(); }) {}

// Blocks until the queue is drained, because Run returns only once it is empty.
BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _work.notify_all();
    if (_worker.joinable()) _worker.join();
    BackgroundWriter* self = this;
    gShared.compare_exchange_strong(self, nullptr);
}

BackgroundWriter& BackgroundWriter::Shared() {
    // The logger is made first so that it is destroyed after the writer, which may still log
    // a failed write while the process exits.
    static const bool loggerFirst = (spdlog::default_logger(), true);
    (void)loggerFirst;
    static BackgroundWriter instance;
    gShared.store(&instance);
    return instance;
}

// An empty path waits for every queued write. The writer is not started when there is none.
void BackgroundWriter::WaitForShared(const fs::path& path) {
    BackgroundWriter* shared = gShared.load();
    if (!shared) return;
    if (path.empty()) shared->Flush();
    else shared->WaitFor(path);
}

BackgroundWriter::Result BackgroundWriter::Ready(bool written) {
    std::promise<bool> done;
    done.set_value(written);
    return done.get_future().share();
}

// Gives a file one spelling, so "saves/../a.json" and "a.json" match. The work is purely textual:
// links are not resolved.
fs::path BackgroundWriter::Key(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

BackgroundWriter::Result BackgroundWriter::Write(const fs::path& path, std::string bytes, Files::Sync sync) {
    // Moving the bytes out relies on Run calling a producer only once.
    return Write(path, Producer([bytes = std::move(bytes)]() mutable -> std::optional<std::string> {
                     return std::move(bytes);
                 }),
                 sync);
}

// The producer runs on the worker thread, so it must own or guard the data it reads.
BackgroundWriter::Result BackgroundWriter::Write(const fs::path& path, Producer produce, Files::Sync sync) {
    fs::path key = Key(path);
    Producer replaced;  // an older snapshot, let go of outside the lock
    std::lock_guard lock(_mutex);
    for (Job& queued : _queue) {
        if (queued.Path != key) continue;
        // The new content takes the old job's place in line, and both callers share one answer,
        // which reports the newer write. A job already taken by Run is no longer queued, so a
        // further write gets its own job.
        replaced = std::move(queued.Produce);
        queued.Produce = std::move(produce);
        queued.Sync = sync;
        return queued.Answer;
    }
    Job job;
    job.Path = std::move(key);
    job.Produce = std::move(produce);
    job.Sync = sync;
    job.Done = std::make_shared<std::promise<bool>>();
    job.Answer = job.Done->get_future().share();
    Result answer = job.Answer;
    _queue.push_back(std::move(job));
    _work.notify_one();
    return answer;
}

bool BackgroundWriter::PendingLocked(const fs::path& key) const {
    if (_writing == key) return true;
    for (const Job& queued : _queue)
        if (queued.Path == key) return true;
    return false;
}

bool BackgroundWriter::Pending(const fs::path& path) const {
    const fs::path key = Key(path);
    std::lock_guard lock(_mutex);
    return PendingLocked(key);
}

void BackgroundWriter::WaitFor(const fs::path& path) {
    // A producer that gets here runs on the worker and would wait for itself forever.
    if (std::this_thread::get_id() == _worker.get_id()) return;
    {
        // Most reads find nothing handed over at all: no need to make the key.
        std::lock_guard lock(_mutex);
        if (_queue.empty() && _writing.empty()) return;
    }
    const fs::path key = Key(path);
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [&] { return !PendingLocked(key); });
}

void BackgroundWriter::Flush() {
    if (std::this_thread::get_id() == _worker.get_id()) return;
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [&] { return _queue.empty() && _writing.empty(); });
}

void BackgroundWriter::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _work.wait(lock, [&] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) return;  // stopping, and every write handed over is done
            job = std::move(_queue.front());
            _queue.pop_front();
            // Set under the same lock as the pop, so the path does not look idle in between.
            _writing = job.Path;
        }
        bool written = false;
        try {
            std::optional<std::string> bytes = job.Produce ? job.Produce() : std::nullopt;
            job.Produce = nullptr;
            if (bytes) written = Files::AtomicWrite(job.Path, *bytes, job.Sync);
            else spdlog::error("BackgroundWriter: nothing was made to write to {}; the earlier file is kept", job.Path.string());
        } catch (const std::exception& e) {
            spdlog::error("BackgroundWriter: writing {} failed: {}; the earlier file is kept", job.Path.string(), e.what());
        }
        // Answered before _writing is cleared, so the future is ready once WaitFor returns.
        job.Done->set_value(written);
        {
            std::lock_guard lock(_mutex);
            _writing.clear();
        }
        _idle.notify_all();
    }
}

} // namespace engine
