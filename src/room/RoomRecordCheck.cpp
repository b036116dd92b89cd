/*
 * Mends saved item records in place, so that what a room file says fits the templates it is laid
 * over. Apply first checks each record alone against the slot at the same index, then builds a
 * ParentGraph over all the slots to repair parent links, which depend on one another. The graph
 * drops links to items that cannot hold others, breaks cycles and then limits depth, in that
 * order, because depths can only be counted once there are no cycles. Bad values are replaced,
 * logged and counted; no record is removed, since a record's index ties it to its template.
 */
#include "room/RoomRecordCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <spdlog/spdlog.h>

#include "room/Item.h"
#include "room/ItemLayers.h"

namespace {

using Slot = RoomRecordCheck::Slot;

// True for an empty list, so the callers test the size first.
bool AllFinite(const std::vector<float>& v) {
    return std::all_of(v.begin(), v.end(), [](float f) { return std::isfinite(f); });
}

// Both ends are included; NaN fails, as its comparisons are false.
bool Within(float v, float low, float high) { return v >= low && v <= high; }

// The size test must come first, as it guards the indexing. Depth has its own symmetric limit
// because the extents cover only x and y.
bool PositionIsSane(const std::vector<float>& p, const engine::Rect& extents) {
    const float m = RoomRecordCheck::EXTENT_MARGIN;
    return p.size() == 3 && AllFinite(p) && Within(p[0], extents.xMin - m, extents.xMax + m) &&
           Within(p[1], extents.yMin - m, extents.yMax + m) &&
           Within(p[2], -RoomRecordCheck::MAX_DEPTH_Z, RoomRecordCheck::MAX_DEPTH_Z);
}

// The sign is ignored, so a mirrored item with scale -1 passes, while 0 falls below the lower
// limit of 0.01 named in the warning.
bool ScaleIsSane(const std::vector<float>& s) {
    return s.size() == 3 && AllFinite(s) && std::all_of(s.begin(), s.end(), [](float f) {
               return Within(std::fabs(f), RoomRecordCheck::MIN_SCALE, RoomRecordCheck::MAX_SCALE);
           });
}

bool RotationIsSane(const std::vector<float>& r) {
    return r.size() == 3 && AllFinite(r) && std::all_of(r.begin(), r.end(), [](float f) {
               return std::fabs(f) <= RoomRecordCheck::MAX_ROTATION;
           });
}

// The checks of one record that need no other record; returns the fields replaced.
int CheckFields(ItemData& r, int i, const Slot& slot, const engine::Rect& extents, int room) {
    int fixed = 0;
    // Only logs and counts; each branch below has to put the new value in itself.
    auto replaced = [&](const char* field, const char* why) {
        spdlog::warn("Room {}: record {} ({}) {} {}; the template's is used", room, i, slot.Name, field, why);
        ++fixed;
    };
    // Record i is laid onto template i, so the index decides and a differing Id gives way.
    if (r.Id != i) {
        replaced("Id", "is not its position in the list");
        r.Id = i;
    }
    if (r.Type != slot.Type) {
        replaced("Type", "is not the kind of its template");
        r.Type = slot.Type;
    }
    // An empty list counts as "not given" and passes unreported. Clearing a bad one brings the
    // record to that same state; the same goes for Scale and Rotation below.
    if (!r.Position.empty() && !PositionIsSane(r.Position, extents)) {
        replaced("Position", "is not three finite numbers inside the room");
        r.Position.clear();
    }
    if (!r.Scale.empty() && !ScaleIsSane(r.Scale)) {
        replaced("Scale", "is not three finite sizes within 0.01 to 100");
        r.Scale.clear();
    }
    if (!r.Rotation.empty() && !RotationIsSane(r.Rotation)) {
        replaced("Rotation", "is not three finite angles within bounds");
        r.Rotation.clear();
    }
    // This one moves to the nearest allowed layer instead of the template's, hence its own
    // message. Only the lower end is limited here.
    if (r.LayerId < ItemLayers::MIN_STORED_LAYER) {
        spdlog::warn("Room {}: record {} ({}) LayerId {} is below {}; clamped", room, i, slot.Name, r.LayerId,
                     ItemLayers::MIN_STORED_LAYER);
        r.LayerId = ItemLayers::MIN_STORED_LAYER;
        ++fixed;
    }
    // Compared as a number, since an enum made from a file's integer can hold a value no
    // enumerator names. The reset takes what a new ItemData starts with.
    const int emotion = static_cast<int>(r.Type_Emotion);
    if (emotion < static_cast<int>(Configs::TYPE_EMOTION::DEFAULT) || emotion > static_cast<int>(Configs::TYPE_EMOTION::SIT)) {
        replaced("Type_Emotion", "is not an emotion");
        r.Type_Emotion = ItemData{}.Type_Emotion;
    }
    const int anim = static_cast<int>(r.Type_Anim);
    if (anim < static_cast<int>(Configs::TYPE_ANIM_DOLL::NONE) || anim > static_cast<int>(Configs::TYPE_ANIM_DOLL::ALL_HAND)) {
        replaced("Type_Anim", "is not a hand state");
        r.Type_Anim = ItemData{}.Type_Anim;
    }
    return fixed;
}

// The parents of every item as the room will see them, and the mending of bad links.
class ParentGraph {
public:
    // Takes each link from the record where one applies, otherwise from the template. Afterwards
    // every entry of _parent is NO_ID or a valid index below _n; the walks below index with it
    // unchecked and rely on that.
    ParentGraph(std::vector<ItemData>& records, const std::vector<Slot>& slots, int room)
        : _records(records), _slots(slots), _room(room), _n(static_cast<int>(slots.size())), _parent(_n) {
        for (int i = 0; i < _n; ++i) {
            const int wanted = Applied(i) ? _records[i].IdParent : (_slots[i].Present ? _slots[i].IdParent : -1);
            _parent[i] = wanted;
            if (wanted == Item::NO_ID || CanHold(wanted, i)) continue;
            if (Applied(i)) Cut(i, "names no item that can hold it");
            else _parent[i] = Item::NO_ID;  // the template's own parent is missing: nothing to attach to
        }
    }

    int Fixed() const { return _fixed; }

    // Breaks every cycle: in each, the link that the file changed from the template goes.
    void BreakCycles() {
        // A record is cut at most twice in one run, first back to the template's link and then to
        // none, so the loop ends. Example: the file puts 1 under 2 and 2 under 1, while the
        // templates give neither a parent. The cycle is {1, 2}, record 1 is cut to none, and 2
        // stays under 1.
        while (const auto cycle = FindCycle()) {
            int victim = -1;
            for (int v : *cycle)
                if (Applied(v) && _parent[v] != _slots[v].IdParent) { victim = v; break; }
            // Every applied link in the cycle equals its template's, so the first of them goes;
            // Cut then finds nothing to fall back on and leaves it without a parent.
            if (victim < 0)
                for (int v : *cycle)
                    if (Applied(v)) { victim = v; break; }
            if (victim < 0) {
                // Only templates in it: a content fault; the room refuses those links anyway.
                spdlog::error("Room {}: item templates {} form a parent cycle", _room, (*cycle)[0]);
                // There is no record to mend, so only the graph's copy changes and the count stays
                // as it is.
                _parent[(*cycle)[0]] = Item::NO_ID;
                continue;
            }
            Cut(victim, "makes it a parent of itself (a cycle)");
        }
    }

    // No item under more than MAX_PARENT_DEPTH parents: the deepest link the file made goes.
    void BoundChains() {
        // One link is changed per pass, since any change makes the computed depths stale.
        for (bool changed = true; changed;) {
            changed = false;
            BreakCycles();  // a link given back to the template's may close a cycle again
            const std::vector<int> depth = Depths();
            for (int i = 0; i < _n && !changed; ++i) {
                // Every chain too long passes one item just one parent too deep: its link goes.
                if (depth[i] != RoomRecordCheck::MAX_PARENT_DEPTH + 1) continue;
                // Climbs from i, itself included, to the nearest item whose record is in use,
                // because only a record can be mended. If 7 and its parent 4 follow their
                // templates and 4 hangs under 2, which has a record, it is 2's link that changes,
                // and 4 and 7 move along with it.
                int v = i;
                while (v != Item::NO_ID && !Applied(v)) v = _parent[v];
                if (v == Item::NO_ID) {
                    spdlog::error("Room {}: item template {} sits under too many parents", _room, i);
                    _parent[i] = Item::NO_ID;
                } else {
                    Cut(v, "puts it under too many parents");
                }
                changed = true;
            }
        }
    }

private:
    // The size test comes first because a file may hold fewer records than there are templates.
    bool Applied(int i) const {
        return i < static_cast<int>(_records.size()) && _slots[i].Present && !_records[i].IsDestroy;
    }
    // Rules out only an item that is its own parent; longer loops are left to FindCycle.
    bool CanHold(int parent, int child) const {
        return parent >= 0 && parent < _n && parent != child && _slots[parent].Present &&
               RoomRecordCheck::CanHoldOthers(_slots[parent].Name, _slots[parent].Tag);
    }

    // Record i's parent goes back to the template's, or to none when that is bad too or was
    // already in use.
    void Cut(int i, const char* why) {
        // Needs an index for which Applied is true, since it reads and writes the record.
        const int was = _records[i].IdParent;
        const int fallback = _slots[i].IdParent;
        // Example: the file says 9 and the template 3. The first cut gives 3 if item 3 can hold
        // this one; a second cut finds 3 already in use and gives none.
        const int now = (fallback != was && (fallback == Item::NO_ID || CanHold(fallback, i))) ? fallback : Item::NO_ID;
        spdlog::warn("Room {}: record {} ({}) IdParent {} {}; {} is used", _room, i, _slots[i].Name, was, why,
                     now == fallback ? "the template's" : "none");
        // Both copies change together: later walks read _parent, while the room reads the record.
        _records[i].IdParent = now;
        _parent[i] = now;
        ++_fixed;
    }

    // Each item has one parent, so a walk is a single path and each item is walked once. With 0
    // under 1, 1 under 2 and 2 under 1, the walk is 0, 1, 2 and meets 1 again; the result is {1,
    // 2}, without the 0 that only leads into the loop.
    std::optional<std::vector<int>> FindCycle() const {
        std::vector<char> state(_n, 0);  // 0 unseen, 1 on the current walk, 2 known to end
        std::vector<int> walk;
        for (int start = 0; start < _n; ++start) {
            walk.clear();
            int v = start;
            while (v != Item::NO_ID && state[v] == 0) {
                state[v] = 1;
                walk.push_back(v);
                v = _parent[v];
            }
            if (v != Item::NO_ID && state[v] == 1)
                return std::vector<int>(std::find(walk.begin(), walk.end(), v), walk.end());
            // This walk ended at the top or joined one that does, so later walks can stop on
            // reaching any of its items.
            for (int w : walk) state[w] = 2;
        }
        return std::nullopt;
    }

    // Parents above each item (the graph has no cycle here; a walk never goes past _n).
    std::vector<int> Depths() const {
        std::vector<int> depth(_n, -1);
        std::vector<int> walk;
        for (int start = 0; start < _n; ++start) {
            walk.clear();
            int v = start;
            while (v != Item::NO_ID && depth[v] < 0 && static_cast<int>(walk.size()) <= _n) {
                walk.push_back(v);
                v = _parent[v];
            }
            // Counts back down from the top of the walk. With 0 under 1 and 1 under 2, the walk is
            // 0, 1, 2 and d starts at -1, giving 2 depth 0, 1 depth 1 and 0 depth 2. A walk that
            // met a known item continues from that item's depth.
            int d = v == Item::NO_ID ? -1 : depth[v];
            for (auto it = walk.rbegin(); it != walk.rend(); ++it) depth[*it] = ++d;
        }
        return depth;
    }

    std::vector<ItemData>& _records;
    const std::vector<Slot>& _slots;
    int _room;
    // Must stay declared before _parent, whose size is taken from it during construction.
    int _n;
    std::vector<int> _parent;
    // Counts cuts, not records: a record cut twice adds two.
    int _fixed = 0;
};

}  // namespace

// The tag must match exactly, but "BG" counts anywhere in the name and in capitals only:
// "TableBG2" is refused, "Tablebg" is not.
bool RoomRecordCheck::CanHoldOthers(std::string_view name, std::string_view tag) {
    if (tag == "BG" || tag == "Ground" || tag == "Wall") return false;
    return name.find("BG") == std::string_view::npos;
}

engine::Rect RoomRecordCheck::Extents(const std::vector<Slot>& slots) {
    // Starts from the item limits and only grows, so a template placed beyond them still counts as
    // inside the room.
    engine::Rect box{Item::MIN_X, Item::MIN_Y, Item::MAX_X, Item::MAX_Y};
    for (const Slot& s : slots)
        if (s.Present && std::isfinite(s.Position.x) && std::isfinite(s.Position.y))
            box = box.Union({s.Position.x, s.Position.y, s.Position.x, s.Position.y});
    return box;
}

// Returns the number of replacements, which can exceed the number of records mended. Surplus
// records stay in the list untouched.
int RoomRecordCheck::Apply(std::vector<ItemData>& records, const std::vector<Slot>& slots, int roomIndex) {
    if (records.size() > slots.size())
        spdlog::warn("Room {}: the file has {} records for {} items; the extra ones are ignored", roomIndex,
                     records.size(), slots.size());
    // Built from the templates alone, so a wild position in the file cannot widen the bounds it is
    // tested against.
    const engine::Rect extents = Extents(slots);
    int fixed = 0;
    const size_t checked = std::min(records.size(), slots.size());
    for (size_t i = 0; i < checked; ++i)
        if (slots[i].Present && !records[i].IsDestroy)
            fixed += CheckFields(records[i], static_cast<int>(i), slots[i], extents, roomIndex);
    // Covers every slot, even those without a record, because a recorded item may hang under one
    // that follows its template.
    ParentGraph graph(records, slots, roomIndex);
    graph.BreakCycles();
    graph.BoundChains();
    return fixed + graph.Fixed();
}
