#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A list of listeners; Connect returns an id for Disconnect. Listeners added while
// emitting are called from the next emission on. A listener may disconnect, clear or emit
// again; the list is only compacted once the outermost emission ends.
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
        ++_emitting;
        const size_t count = _slots.size();
        for (size_t i = 0; i < count && i < _slots.size(); ++i)
            if (auto fn = _slots[i].Fn) fn(args...);
        if (--_emitting == 0) std::erase_if(_slots, [](const Slot& s) { return !s.Fn; });
    }
    void Clear() {
        if (_emitting == 0) { _slots.clear(); return; }
        for (auto& s : _slots) s.Fn = nullptr;
    }
    size_t Count() const { return _slots.size(); }

private:
    struct Slot { int Id; std::function<void(Args...)> Fn; };
    std::vector<Slot> _slots;
    int _nextId = 0;
    int _emitting = 0;  // nesting depth of Emit
};

}  // namespace engine
