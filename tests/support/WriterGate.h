#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/store/BackgroundWriter.h"

// Holds a writer's worker inside one write until opened (at the latest when the gate goes),
// so a test can hand over more while that write is under way.
class WriterGate {
public:
    ~WriterGate() { Open(); }
    engine::BackgroundWriter::Producer Holding(std::string bytes) {
        return [opened = _opened, inside = _inside, bytes]() -> std::optional<std::string> {
            std::call_once(inside->once, [&] { inside->reached.set_value(); });
            opened.wait();
            return bytes;
        };
    }
    void WaitInside() { _inside->reached.get_future().wait(); }
    void Open() {
        std::call_once(_openOnce, [this] { _open.set_value(); });
    }
    // Opens the gate from another thread a little later: a call that must wait for the held
    // write returns only after that.
    std::thread OpenSoon() {
        return std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            Open();
        });
    }

private:
    struct Inside {
        std::promise<void> reached;
        std::once_flag once;
    };
    std::promise<void> _open;
    std::once_flag _openOnce;
    std::shared_future<void> _opened = _open.get_future().share();
    std::shared_ptr<Inside> _inside = std::make_shared<Inside>();
};
