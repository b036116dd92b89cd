// The check a room file's records pass before they are applied: each wrong field falls back
// to its template's value, every sound field is kept.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "room/ItemLayers.h"
#include "room/RoomRecordCheck.h"

namespace {

using Slot = RoomRecordCheck::Slot;
using Type = Configs::ITEM_DATA_TYPE;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// A small room: 0 background, 1 floor, 2 wall, 3 table, 4 plate (on the table), 5 cup
// (on the plate), 6 chair, 7 a template that did not load, 8..17 boxes.
std::vector<Slot> Slots() {
    auto slot = [](std::string name, std::string tag, int parent, float x, float y) {
        Slot s;
        s.Present = true;
        s.Name = std::move(name);
        s.Tag = std::move(tag);
        s.IdParent = parent;
        s.IndexLayer = 40;
        s.Position = {x, y};
        return s;
    };
    std::vector<Slot> slots = {slot("BG_Room", "BG", -1, 0, 5),   slot("BG_Ground", "Ground", -1, 0, -4.8f),
                               slot("BG_Wall", "Wall", -1, 0, 4), slot("Table", "Table", -1, 1, -4),
                               slot("Plate", "Disk", 3, 1, -3),   slot("Cup", "TeaCup", 4, 1, -2.8f),
                               slot("Chair", "Chair", -1, -2, -4)};
    slots.push_back(Slot{});  // 7: did not load
    for (int k = 0; k < 10; ++k) slots.push_back(slot("Box" + std::to_string(k), "Untagged", -1, 0, -4));
    return slots;
}

// The records a clean save of that room writes.
std::vector<ItemData> Clean(const std::vector<Slot>& slots) {
    std::vector<ItemData> records;
    for (size_t i = 0; i < slots.size(); ++i) {
        ItemData r;
        r.Id = static_cast<int>(i);
        r.Type = slots[i].Type;
        r.Name = slots[i].Name;
        r.Position = {slots[i].Position.x, slots[i].Position.y, 0};
        r.Scale = {1, 1, 1};
        r.LayerId = 40;
        r.IdParent = slots[i].IdParent;
        records.push_back(r);
    }
    return records;
}

TEST(RoomRecordCheckTest, CleanRecordsPassUntouched) {
    const auto slots = Slots();
    auto records = Clean(slots);
    records[5].IdParent = 3;   // the cup moved from the plate to the table
    records[8].IdParent = 6;   // a box put on the chair
    records[9].Position = {2.5f, 20, -1};
    records[9].Scale = {-1.1f, 1.1f, 1};  // mirrored
    records[10].LayerId = 250;            // above 200: the usual cap applies later
    const auto before = records;
    EXPECT_EQ(RoomRecordCheck::Apply(records, slots, 0), 0);
    EXPECT_EQ(records, before);
}

// One damaged field per case; the check puts the template's value back and nothing else.
TEST(RoomRecordCheckTest, EachDamagedFieldFallsBackToTheTemplate) {
    struct Case {
        const char* What;
        int Record;
        std::function<void(ItemData&)> Damage;
        std::function<void(ItemData&)> Expected;  // applied to the clean record
    };
    const std::vector<Case> cases = {
        {"parent out of range", 8, [](ItemData& r) { r.IdParent = 99; }, nullptr},
        {"parent far below -1", 8, [](ItemData& r) { r.IdParent = std::numeric_limits<int>::min(); }, nullptr},
        {"parent is itself", 8, [](ItemData& r) { r.IdParent = 8; }, nullptr},
        {"parent did not load", 8, [](ItemData& r) { r.IdParent = 7; }, nullptr},
        {"parent is the background", 8, [](ItemData& r) { r.IdParent = 0; }, nullptr},
        {"parent is the floor", 8, [](ItemData& r) { r.IdParent = 1; }, nullptr},
        {"parent is a wall", 5, [](ItemData& r) { r.IdParent = 2; }, nullptr},  // back on its plate
        {"parent is its own child", 3, [](ItemData& r) { r.IdParent = 5; }, nullptr},
        {"position NaN", 8, [](ItemData& r) { r.Position = {NaN, 1, 0}; }, [](ItemData& r) { r.Position.clear(); }},
        {"position far away", 8, [](ItemData& r) { r.Position = {0, -121, 0}; },
         [](ItemData& r) { r.Position.clear(); }},
        {"position 1e30", 8, [](ItemData& r) { r.Position = {1e30f, 0, 0}; }, [](ItemData& r) { r.Position.clear(); }},
        {"position too deep", 8, [](ItemData& r) { r.Position = {0, 0, 1e6f}; },
         [](ItemData& r) { r.Position.clear(); }},
        {"position of two numbers", 8, [](ItemData& r) { r.Position = {0, 0}; },
         [](ItemData& r) { r.Position.clear(); }},
        {"scale 1e30", 8, [](ItemData& r) { r.Scale = {1e30f, 1e30f, 1}; }, [](ItemData& r) { r.Scale.clear(); }},
        {"scale zero", 8, [](ItemData& r) { r.Scale = {0, 1, 1}; }, [](ItemData& r) { r.Scale.clear(); }},
        {"scale infinite", 8, [](ItemData& r) { r.Scale = {1, Inf, 1}; }, [](ItemData& r) { r.Scale.clear(); }},
        {"rotation NaN", 8, [](ItemData& r) { r.Rotation = {0, 0, NaN}; }, nullptr},
        {"rotation huge", 8, [](ItemData& r) { r.Rotation = {0, 0, 1e9f}; }, nullptr},
        {"layer INT_MIN", 8, [](ItemData& r) { r.LayerId = std::numeric_limits<int>::min(); },
         [](ItemData& r) { r.LayerId = ItemLayers::MIN_STORED_LAYER; }},
        {"id not its position", 8, [](ItemData& r) { r.Id = 3; }, nullptr},
        {"id out of range", 8, [](ItemData& r) { r.Id = 1 << 30; }, nullptr},
        {"kind of another template", 8, [](ItemData& r) { r.Type = Type::DOLL; }, nullptr},
        {"kind out of range", 8, [](ItemData& r) { r.Type = static_cast<Type>(77); }, nullptr},
        {"emotion out of range", 8, [](ItemData& r) { r.Type_Emotion = static_cast<Configs::TYPE_EMOTION>(-3); },
         nullptr},
        {"hands out of range", 8, [](ItemData& r) { r.Type_Anim = static_cast<Configs::TYPE_ANIM_DOLL>(9); },
         nullptr},
    };
    const auto slots = Slots();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto records = Clean(slots);
        records[c.Record].Name = "kept";  // a sound field of the same record stays the file's
        auto expected = records;
        c.Damage(records[c.Record]);
        if (c.Expected) c.Expected(expected[c.Record]);
        EXPECT_GE(RoomRecordCheck::Apply(records, slots, 0), 1);
        EXPECT_EQ(records, expected);
    }
}

TEST(RoomRecordCheckTest, ACycleLosesTheLinkTheFileChanged) {
    const auto slots = Slots();
    auto records = Clean(slots);
    records[3].IdParent = 4;  // the table onto its own plate: table <-> plate
    RoomRecordCheck::Apply(records, slots, 0);
    EXPECT_EQ(records[3].IdParent, -1);
    EXPECT_EQ(records[4].IdParent, 3);
    EXPECT_EQ(records[5].IdParent, 4);

    records = Clean(slots);  // a ring of boxes, none of them from the template
    for (int k = 8; k < 12; ++k) records[k].IdParent = k == 11 ? 8 : k + 1;
    RoomRecordCheck::Apply(records, slots, 0);
    EXPECT_EQ(records[8].IdParent, -1);
    EXPECT_EQ(records[9].IdParent, 10);
    EXPECT_EQ(records[10].IdParent, 11);
    EXPECT_EQ(records[11].IdParent, 8);
}

TEST(RoomRecordCheckTest, ParentChainsAreBounded) {
    const auto slots = Slots();
    auto records = Clean(slots);
    // Boxes stacked 8 -> 9 -> ... -> 17 -> table: box 8 sits under ten parents.
    for (int k = 8; k < 17; ++k) records[k].IdParent = k + 1;
    records[17].IdParent = 3;
    RoomRecordCheck::Apply(records, slots, 0);
    for (int k = 8; k < 18; ++k) {
        int depth = 0;
        for (int v = records[k].IdParent; v != -1; v = records[v].IdParent) ++depth;
        EXPECT_LE(depth, RoomRecordCheck::MAX_PARENT_DEPTH) << k;
    }
    EXPECT_EQ(records[17].IdParent, 3);  // only the links needed were cut
    EXPECT_EQ(records[16].IdParent, 17);
}

TEST(RoomRecordCheckTest, EveryParentWrongStillEndsAsAForestOfSoundLinks) {
    const auto slots = Slots();
    for (int shift = 1; shift < static_cast<int>(slots.size()); ++shift) {
        auto records = Clean(slots);
        for (size_t i = 0; i < records.size(); ++i) records[i].IdParent = static_cast<int>((i + shift) % records.size());
        RoomRecordCheck::Apply(records, slots, 0);
        for (size_t i = 0; i < records.size(); ++i) {
            if (!slots[i].Present) continue;  // no item: its record is never applied
            int depth = 0;
            for (int v = records[i].IdParent; v != -1 && depth <= 20; v = records[v].IdParent) {
                ASSERT_TRUE(RoomRecordCheck::CanHoldOthers(slots[v].Name, slots[v].Tag)) << shift << " " << i;
                ASSERT_TRUE(slots[v].Present);
                ++depth;
            }
            EXPECT_LE(depth, RoomRecordCheck::MAX_PARENT_DEPTH) << shift << " " << i;
        }
    }
}

TEST(RoomRecordCheckTest, PlaceholdersAndExtraRecordsAreLeftAlone) {
    const auto slots = Slots();
    auto records = Clean(slots);
    records[8].IsDestroy = true;  // a placeholder: the item starts fresh
    records[8].IdParent = 99;
    ItemData extra;
    extra.IdParent = 12345;
    records.push_back(extra);
    const auto before = records;
    EXPECT_EQ(RoomRecordCheck::Apply(records, slots, 0), 0);
    EXPECT_EQ(records, before);
}

}  // namespace
