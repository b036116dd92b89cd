#pragma once
#include <optional>
#include <string_view>

// The fixed drawing-order rules of room items, apart from the scene: used by Item and
// testable on their own.
class ItemLayers {
public:
    static constexpr int DRAG_LAYER = 200;       // a picked item comes to the very front
    static constexpr int MAX_STORED_LAYER = 200;  // a stored layer above this ...
    static constexpr int CAPPED_LAYER = 190;      // ... comes back as this
    // The lowest layer a template or file may give: far below any content (walls are at
    // -20), and far enough from INT_MIN that children's layers (parent - 2 - k) never wrap.
    static constexpr int MIN_STORED_LAYER = -1000;

    // y rounded to the nearest whole number, halves to the even neighbour (-2.5 -> -2).
    static int RoundHalfToEven(float y);
    // The layer an item takes from its world height, or none where height does not decide:
    // -5 < y < 0 -> |r - 2| * 20; 0 < y < 2 -> 20; 10 < y < 17 -> |r - 18| * 20 (bounds strict).
    static std::optional<int> LayerForHeight(float y);
    // A template or saved layer: above 200 it becomes 190 (so it is never above a dragged
    // item); below MIN_STORED_LAYER it becomes MIN_STORED_LAYER.
    static int CapStoredLayer(int layer);

    struct Special {
        std::optional<int> Layer;  // the fixed layer, when the tag has one
        bool SofaScale = false;    // "Sofa": scale 1.1, layer unchanged
    };
    // Fixed layers of special objects by tag, first match wins.
    static Special ForTag(std::string_view tag);
    static constexpr float SOFA_SCALE = 1.1f;

    // False for objects whose layer must not push an item behind them: names containing
    // "Sink" or "BG", tags "Table", "Disk", "Stage", "Stair", "GoRound".
    static bool CheckConditionLayerSpecial(std::string_view name, std::string_view tag);
};
