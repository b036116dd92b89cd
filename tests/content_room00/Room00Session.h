#pragma once
// Castle 0 opened as the game opens it (the games manager builds the shipped room from its
// file), in a temporary data folder, and the checks that a room is whole: every item at a
// finite place inside the room, parents and children in agreement, no parent cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "Room00Registration.h"
#include "core/SingletonRegistry.h"
#include "engine/content/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/Item.h"
#include "room/Room.h"
#include "support/TempFolder.h"

class Room00Session : public ::testing::Test {
protected:
    // The room's box: the floors' ends and the lowest floor's bottom (-5.1), the drag area's top.
    static constexpr float LEFT = -3.6f, RIGHT = 3.6f, BOTTOM = -5.1f, TOP = 26.0f;

    void SetUp() override {
        SingletonRegistry::ResetAllForTests();
        engine::DataFolder::SetCurrent(_temp.Path());
        engine::Settings::Install(std::make_unique<engine::Settings>(_temp.Path()));
        RegisterRoom00Components();
        engine::Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
        engine::Resources::ClearCache();
        world = std::make_unique<engine::World>();
        physics = std::make_unique<engine::Physics2D>(*world);
        calls = std::make_unique<engine::DelayedCalls>(*world);
        engine::Node* cam = world->CreateNode("MainCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->AddComponent<CameraController>()->IsOnGameplay = true;
        manager = GamesManager::Instance();
        manager->RoomData = {engine::TemplateRef("Rooms/Room00")};
    }
    void TearDown() override {
        calls.reset();
        physics.reset();
        world.reset();
        engine::Settings::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
    }

    // Opens castle 0 from whatever file the data folder holds and lets it settle.
    Room& Open() {
        manager->IsLoading = true;
        manager->LoadDataRoom(0);
        Frames(12);  // past the 0.1 s parenting delay
        manager->IsLoading = false;
        return *manager->CurrentRoom.Get();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
    std::filesystem::path SaveFile() const { return _temp.Path() / "Room00.json"; }

    // Every item lies at a finite place in the room; every parent link is sound both ways.
    static void ExpectWhole(const Room& room) {
        const auto& items = room.ListItems;
        const int n = static_cast<int>(items.size());
        for (int i = 0; i < n; ++i) {
            const Item* item = items[i].Get();
            ASSERT_TRUE(item && item->NodePtr()) << "item " << i << " is gone";
            SCOPED_TRACE(item->GetNode().Name());
            const engine::Vec3 p = item->GetNode().Position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            if (item->IsDrag) {
                const engine::Rect box = item->SpriteBounds();
                EXPECT_GE(box.xMax, LEFT) << "out past the left wall at x " << p.x;
                EXPECT_LE(box.xMin, RIGHT) << "out past the right wall at x " << p.x;
                EXPECT_GE(box.yMax, BOTTOM) << "below the floor at y " << p.y;
                EXPECT_LE(p.y, TOP);
            }
            const int parent = item->IdParent;
            if (parent != Item::NO_ID) {
                ASSERT_GE(parent, 0);
                ASSERT_LT(parent, n);
                const Item* p2 = items[parent].Get();
                ASSERT_TRUE(p2 && p2->NodePtr());
                const auto& list = p2->ListChild();
                EXPECT_EQ(std::count(list.begin(), list.end(), engine::Ref<Item>(const_cast<Item*>(item))), 1)
                    << "not in its parent's children";
                EXPECT_TRUE(item->GetNode().IsDescendantOf(p2->NodePtr())) << "not hung under its parent";
            }
            std::set<const Item*> seen;
            for (const auto& child : item->ListChild()) {
                ASSERT_TRUE(child) << "a child that is gone";
                EXPECT_EQ(child->IdParent, i) << child->GetNode().Name() << " does not name its parent";
                EXPECT_TRUE(seen.insert(child.Get()).second) << "a child listed twice";
            }
            int steps = 0;
            for (int v = parent; v >= 0 && v < n && items[v] && steps <= n; v = items[v]->IdParent) ++steps;
            EXPECT_LE(steps, n) << "a parent cycle";
        }
    }

    TempFolder _temp;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Physics2D> physics;
    std::unique_ptr<engine::DelayedCalls> calls;
    GamesManager* manager = nullptr;
};
