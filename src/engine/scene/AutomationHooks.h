#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Math.h"

namespace engine {

class Node;

// How the automation driver turns its targets into screen points. The renderer and UI
// supply node centres; the game supplies room items by id.
struct AutomationHooks {
    // Screen point (canvas pixels) of a node's centre: UI rect centre or world sprite centre.
    static std::function<std::optional<Vec2>(const Node&)>& NodeCentre() {
        static std::function<std::optional<Vec2>(const Node&)> fn;
        return fn;
    }
    // World position of the current room's item with this id.
    static std::function<std::optional<Vec3>(int)>& ItemPosition() {
        static std::function<std::optional<Vec3>(int)> fn;
        return fn;
    }
};

}  // namespace engine
