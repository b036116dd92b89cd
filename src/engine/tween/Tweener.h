#pragma once
#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValue.h"

namespace engine::tween {

// Tweens one value read and written through a getter and a setter. The getter and setter
// are only called while the target (when one is set) still exists.
template <Tweenable T>
class Tweener final : public TweenCore {
public:
    Tweener(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

    // Starts from `from` instead of the value found when the tween is first reached.
    void SetFrom(T from) { _from = from; _hasFrom = true; }
    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _endResolved; }

protected:
    bool Startup() override {
        _start = _hasFrom ? _from : (_getter ? _getter() : T{});
        _endResolved = Relative ? Plus(_start, _end) : _end;
        return true;
    }

    void ApplyLocal(double local, int loopIndex) override {
        if (!_setter) return;
        float t = Duration > 0 ? static_cast<float>(local / Duration) : 1.0f;
        if (Loop == LoopType::Yoyo && (loopIndex & 1)) t = 1 - t;
        const float e = Evaluate(EaseType, t);
        if (Loop == LoopType::Incremental && loopIndex > 0) {
            const T delta = Minus(_endResolved, _start);
            const T from = Plus(_start, Times(delta, static_cast<float>(loopIndex)));
            _setter(Mix(from, Plus(from, delta), e));
        } else {
            _setter(Mix(_start, _endResolved, e));
        }
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    T _endResolved{};
    T _start{};
    T _from{};
    bool _hasFrom = false;
};

}  // namespace engine::tween
