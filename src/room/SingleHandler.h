#pragma once
#include <functional>
#include <utility>

// A static request with at most one handler: installing a handler replaces the previous
// one, and raising it with none installed does nothing.
template <class... Args>
class SingleHandler {
public:
    using Fn = std::function<void(Args...)>;
    void Set(Fn fn) { _fn = std::move(fn); }
    void Clear() { _fn = nullptr; }
    bool HasHandler() const { return static_cast<bool>(_fn); }
    void Invoke(Args... args) const {
        if (_fn) _fn(args...);
    }

private:
    Fn _fn;
};
