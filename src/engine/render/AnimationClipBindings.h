#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Math.h"

namespace engine {

class Node;

// How clips reach the sprite and tint of a node that has no SpriteRenderer (a UI image, a
// text): the module owning that component installs these. SpriteRenderers are driven directly.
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
