#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Math.h"

namespace engine {

class Node;

// How clips reach what the renderer owns on a node: its sprite and its tint. The sprite
// renderer installs these; until then sprite and colour curves change nothing.
struct AnimationClipBindings {
    std::function<void(Node&, const std::string& spritePath)> SetSprite;
    // The node's current tint, or nothing when the node draws nothing tintable.
    std::function<std::optional<Color>(Node&)> GetColor;
    std::function<void(Node&, Color)> SetColor;

    static AnimationClipBindings& Get() {
        static AnimationClipBindings bindings;
        return bindings;
    }
};

}  // namespace engine
