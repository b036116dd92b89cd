#pragma once
// Private to the renderer: a small pool of threads that draw horizontal bands of a frame.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Run(n, job) calls job(0) .. job(n - 1), spread over the pool and the calling thread, and
// returns when all are done. Jobs must not depend on each other (each writes its own rows).
// With one thread (or a single job) everything runs on the caller, in order.
class BandWorkers {
public:
    BandWorkers() = default;
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Threads drawing at once, the caller included (at least 1). Threads start on first use.
    void SetThreads(int threads);
    int Threads() const { return _threads; }
    // The number of drawing threads when none is asked for: the processor's cores, at most 4.
    static int DefaultThreads();

    void Run(int jobs, const std::function<void(int)>& job);

private:
    void Start();
    void Stop();
    void WorkerLoop();
    // Takes and runs jobs of the current batch until none is left.
    void Drain();

    int _threads = 1;
    std::vector<std::thread> _pool;  // _threads - 1 workers once started; empty before
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    // The batch being run: guarded by _mutex. _generation changes with every batch so a
    // worker never runs a batch twice; _next is the next job to take, _finished counts
    // completed jobs.
    const std::function<void(int)>* _job = nullptr;
    uint64_t _generation = 0;
    int _jobs = 0, _next = 0, _finished = 0;
    bool _stopping = false;
};

}  // namespace engine
