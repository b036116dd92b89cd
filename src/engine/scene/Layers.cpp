/*
 * Converts between layer indexes and names through one fixed table, in which a name's position is
 * its index.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace engine {

namespace {
const std::array<std::string, Layers::COUNT> NAMES = {
    "Default", "TransparentFX", "Ignore Raycast", "Layer2", "Water", "UI", "Layer3", "Effects",
    "DressParts", "PaintBrush", "DressBake"};
}

int Layers::NameToLayer(std::string_view name) {
    for (int i = 0; i < COUNT; ++i)
        if (NAMES[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Static, so the reference returned for an index outside 0 to 10 outlives the call.
    static const std::string none;
    return layer >= 0 && layer < COUNT ? NAMES[layer] : none;
}

}  // namespace engine
