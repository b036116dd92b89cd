/*
 * Stateless rules that turn an item's height, stored layer, tag or name into a drawing-order
 * decision, with height rounded first so layers move in steps of 20.
 */
#include "room/ItemLayers.h"

#include <cmath>
#include <cstdlib>

int ItemLayers::RoundHalfToEven(float y) {
    const double v = y;
    // For -2.5 the floor is -3 and diff is 0.5; fmod(-3, 2) gives -1, not 0, so the result is -2.
    const double lower = std::floor(v);
    const double diff = v - lower;
    double r;
    if (diff < 0.5) r = lower;
    else if (diff > 0.5) r = lower + 1;
    else r = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return static_cast<int>(r);
}

std::optional<int> ItemLayers::LayerForHeight(float y) {
    const int r = RoundHalfToEven(y);
    // Lower means further in front: -3.2 rounds to -3 and gives 100, -0.4 gives 40. Exactly 0, or
    // 2 through 10, yields no layer.
    if (y > -5 && y < 0) return std::abs(r - 2) * 20;
    if (y > 0 && y < 2) return 20;
    if (y > 10 && y < 17) return std::abs(r - 18) * 20;
    return std::nullopt;
}

int ItemLayers::CapStoredLayer(int layer) {
    // 200 passes unchanged, while 201 drops to 190.
    if (layer > MAX_STORED_LAYER) return CAPPED_LAYER;
    return layer < MIN_STORED_LAYER ? MIN_STORED_LAYER : layer;
}

ItemLayers::Special ItemLayers::ForTag(std::string_view tag) {
    if (tag == "Fire") return {120, false};
    if (tag == "GoRound") return {60, false};
    if (tag == "Stage") return {100, false};
    if (tag == "Cage") return {50, false};
    if (tag == "Heater") return {2, false};
    if (tag == "Closet") return {0, false};
    if (tag == "Sink") return {0, false};
    if (tag == "Sofa") return {std::nullopt, true};
    if (tag == "MachineHair") return {150, false};
    return {};
}

bool ItemLayers::CheckConditionLayerSpecial(std::string_view name, std::string_view tag) {
    // Names match by substring, tags only as a whole.
    if (name.find("Sink") != std::string_view::npos || name.find("BG") != std::string_view::npos) return false;
    return !(tag == "Table" || tag == "Disk" || tag == "Stage" || tag == "Stair" || tag == "GoRound");
}
