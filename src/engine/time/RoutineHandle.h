#pragma once
#include <memory>
#include <utility>

namespace engine {

struct RoutineTask;

// Refers to a started routine; empty once it has finished or been stopped. Copyable.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // Stops the routine: its coroutine is destroyed and never resumed again.
    void Stop();

private:
    friend class Routines;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : _task(std::move(task)) {}
    std::weak_ptr<RoutineTask> _task;
};

}  // namespace engine
