#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Configs.h"
#include "engine/scene/Math.h"
#include "room/ItemData.h"

// Checks a room file's records against the castle's item templates before they are applied,
// so that a damaged or hand-edited file can neither freeze nor break the room. Every failure
// is logged and the field falls back to what the template gives; the rest of the record is
// kept. A room loaded from such a file looks like the template where the file is wrong and
// like the file everywhere else.
//
// - IdParent must name another item whose template loaded and which can hold others (not a
//   background, floor or wall), must not close a cycle, and no item may sit under more than
//   MAX_PARENT_DEPTH parents. A bad one becomes the template's parent, or none when that is
//   bad as well.
// - Position, Scale and Rotation must be finite; the position inside the room's extents
//   (the drag area and every template's position) plus EXTENT_MARGIN, depth within
//   +-MAX_DEPTH_Z; every scale's size within [MIN_SCALE, MAX_SCALE] (a sign may mirror);
//   rotation values within +-MAX_ROTATION. A bad list is emptied, which keeps the template's.
// - LayerId is clamped into the stored range of ItemLayers (no arithmetic on it can wrap).
// - Type must be the template's kind; Type_Emotion and Type_Anim must be values of their
//   enumerations (else their start values).
// - Id must be the record's own position: ids are positions, and nothing is matched by it.
//
// Only records that will be applied are checked: one per template, placeholders skipped.
class RoomRecordCheck {
public:
    // What the check needs to know of item template i.
    struct Slot {
        bool Present = false;  // the template loaded and carries an Item
        std::string Name;
        std::string Tag;
        Configs::ITEM_DATA_TYPE Type = Configs::ITEM_DATA_TYPE::ITEM;
        int IdParent = -1;
        int IndexLayer = 0;
        engine::Vec2 Position;  // world units
    };

    static constexpr int MAX_PARENT_DEPTH = 8;
    static constexpr float MIN_SCALE = 0.01f, MAX_SCALE = 100.0f;
    static constexpr float EXTENT_MARGIN = 2.0f;
    static constexpr float MAX_DEPTH_Z = 100.0f;
    static constexpr float MAX_ROTATION = 1000.0f;

    // Backgrounds, floors and walls (tag "BG", "Ground" or "Wall", or "BG" in the name)
    // never carry anything.
    static bool CanHoldOthers(std::string_view name, std::string_view tag);
    // Where saved items may be: the drag area and every present template's position.
    static engine::Rect Extents(const std::vector<Slot>& slots);

    // Mends `records` in place for the castle `roomIndex` (for the log); returns how many
    // fields were replaced.
    static int Apply(std::vector<ItemData>& records, const std::vector<Slot>& slots, int roomIndex);
};
