#pragma once
#include <spdlog/spdlog.h>

#include "engine/tween/Tweens.h"

namespace engine::tween {

// A tween of one property of a component, with the component as its target, so the getter
// and setter only ever see a live component. The building block of the shortcuts.
template <class T, class C, class Get, class Set>
Tween ComponentTween(C* component, T to, float duration, Get get, Set set) {
    if (!component) {
        spdlog::warn("tween on a missing component ignored");
        return {};
    }
    return To<T>([component, get] { return get(*component); }, [component, set](T v) { set(*component, v); }, to,
                 duration)
        .SetTarget(component);
}

}  // namespace engine::tween
