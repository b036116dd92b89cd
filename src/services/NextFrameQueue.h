#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/World.h"

namespace services {

// Runs queued actions on a later frame of one World (Timers phase), the way an outside
// service's completion arrives back on the main thread: on the first frame after the
// current one, or once some seconds of real time have passed as well. The owner must be
// destroyed before the World it was given.
class NextFrameQueue {
public:
    explicit NextFrameQueue(engine::World& world) : _world(&world) {
        _hook = world.AddPhaseHook(engine::FramePhase::Timers, [this] { RunDue(); });
    }
    ~NextFrameQueue() { _world->RemovePhaseHook(_hook); }
    NextFrameQueue(const NextFrameQueue&) = delete;
    NextFrameQueue& operator=(const NextFrameQueue&) = delete;

    // Runs `action` on the first frame after the current one at which `realSeconds` have passed.
    void Post(std::function<void()> action, double realSeconds = 0) {
        _pending.push_back({_world->Clock().FrameCount, _world->Clock().RealTime + realSeconds, std::move(action)});
    }
    size_t Pending() const { return _pending.size(); }

private:
    void RunDue() {
        const uint64_t frame = _world->Clock().FrameCount;
        const double now = _world->Clock().RealTime;
        std::vector<Entry> due;
        std::erase_if(_pending, [&](Entry& e) {
            if (e.PostedAt >= frame || e.Due > now + 1e-9) return false;
            due.push_back(std::move(e));
            return true;
        });
        for (auto& e : due) e.Action();
    }

    struct Entry {
        uint64_t PostedAt;
        double Due;
        std::function<void()> Action;
    };
    engine::World* _world;
    int _hook = 0;
    std::vector<Entry> _pending;
};

}  // namespace services
