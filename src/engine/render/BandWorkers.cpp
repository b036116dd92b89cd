/*
 * Shares out numbered jobs between the calling thread and a pool started on first need. Run
 * publishes a batch under the mutex, wakes the workers and takes jobs itself through Drain, then
 * waits for the last one to finish.
 */
#include "engine/render/BandWorkers.h"

#include <algorithm>

namespace engine {

BandWorkers::~BandWorkers() { Stop(); }

int BandWorkers::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1; 16 cores give
    // 4.
    return std::clamp(static_cast<int>(cores), 1, 4);
}

void BandWorkers::SetThreads(int threads) {
    threads = std::max(1, threads);
    if (threads == _threads) return;
    Stop();
    _threads = threads;
}

void BandWorkers::Start() {
    _stopping = false;
    for (int i = 1; i < _threads; ++i) _pool.emplace_back([this] { WorkerLoop(); });
}

void BandWorkers::Stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& t : _pool) t.join();
    _pool.clear();
    _stopping = false;
}

void BandWorkers::Drain() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (_job && _next < _jobs) {
        const int index = _next++;
        const auto* job = _job;
        // Unlocked while the job runs, or the threads would take turns instead of drawing at once.
        lock.unlock();
        (*job)(index);
        lock.lock();
        if (++_finished == _jobs) _done.notify_all();
    }
}

void BandWorkers::WorkerLoop() {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || (_job && _generation != seen); });
            if (_stopping) return;
            seen = _generation;
        }
        Drain();
    }
}

void BandWorkers::Run(int jobs, const std::function<void(int)>& job) {
    if (jobs <= 0) return;
    if (_threads <= 1 || jobs == 1) {
        for (int i = 0; i < jobs; ++i) job(i);
        return;
    }
    if (_pool.empty()) Start();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _job = &job;
        _jobs = jobs;
        _next = 0;
        _finished = 0;
        ++_generation;
    }
    _wake.notify_all();
    Drain();
    std::unique_lock<std::mutex> lock(_mutex);
    // Workers use a pointer to the caller's job, so Run must not return while one is still
    // running.
    _done.wait(lock, [&] { return _finished == _jobs; });
    _job = nullptr;
}

}  // namespace engine
