#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Named physics layers. The list is fixed so that templates and saves agree on indexes;
// new names go at the end. The last three belong to dress painting: the dress parts, the
// brush that paints into the paint target, and the last bake laid under the parts.
class Layers {
public:
    static constexpr int DEFAULT = 0;
    // Colliders on this layer are for contact checks only: a press never picks them.
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int COUNT = 11;
    // Index of a layer name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static uint32_t Mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    static constexpr uint32_t ALL = 0xFFFFFFFFu;
};

}  // namespace engine
