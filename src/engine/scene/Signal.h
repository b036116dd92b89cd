#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A list of listeners; Connect returns an id for Disconnect. Listeners added while
// emitting are called from the next emission on.
template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;
    int Connect(Fn fn) {
        _slots.push_back({++_nextId, std::move(fn)});
        return _nextId;
    }
    void Disconnect(int id) {
        for (auto& s : _slots)
            if (s.Id == id) s.Fn = nullptr;
    }
    void Emit(Args... args) {
        const size_t count = _slots.size();
        for (size_t i = 0; i < count; ++i)
            if (auto fn = _slots[i].Fn) fn(args...);
        std::erase_if(_slots, [](const Slot& s) { return !s.Fn; });
    }
    void Clear() { _slots.clear(); }
    size_t Count() const { return _slots.size(); }

private:
    struct Slot { int Id; std::function<void(Args...)> Fn; };
    std::vector<Slot> _slots;
    int _nextId = 0;
};

}  // namespace engine
