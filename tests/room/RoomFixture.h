#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TempFolder.h"
#include "core/SingletonRegistry.h"
#include "engine/content/Resources.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/Item.h"
#include "dolls/DollComponents.h"
#include "props/PropComponents.h"
#include "room/RoomComponents.h"
#include "sdk/FirebaseManager.h"
#include "services/EventRecorder.h"
#include "services/LocalRemoteConfig.h"

// A headless game scene for room play: a world with physics and delayed calls, a camera
// with the room view on, a games manager, fresh stored settings and a temporary data
// folder, and the fixture content root (tests/fixtures/room).
class RoomFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonRegistry::ResetAllForTests();
        engine::DataFolder::SetCurrent(_temp.Path());
        engine::Settings::Install(std::make_unique<engine::Settings>(_temp.Path()));
        RegisterRoomComponents();
        RegisterDollComponents();
        RegisterPropComponents();
        engine::Resources::SetContentRoot(std::string(PLAYHOUSE_FIXTURES_DIR) + "/room");
        engine::Resources::ClearCache();
        services::EventRecorder::Analytics().Clear();
        services::EventRecorder::Attribution().Clear();
        world = std::make_unique<engine::World>();
        physics = std::make_unique<engine::Physics2D>(*world);
        calls = std::make_unique<engine::DelayedCalls>(*world);
        engine::Node* camNode = world->CreateNode("MainCamera");
        camNode->SetTag("MainCamera");
        camNode->SetPosition({0, 0, -10});
        camera = camNode->AddComponent<engine::Camera>();
        camera->OrthographicSize = 6;
        cameraController = camNode->AddComponent<CameraController>();
        cameraController->IsOnGameplay = true;
        manager = GamesManager::Instance();
    }
    void TearDown() override {
        analytics.reset();
        calls.reset();
        physics.reset();
        world.reset();
        engine::Settings::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
    }

    // A room item with a w x h sprite footprint and a trigger box of the same size.
    template <class T = Item>
    T* MakeItem(const std::string& name, engine::Vec3 pos, int level, const std::string& tag = "Untagged",
                const std::string& layer = "Default", engine::Vec2 size = {1, 1}, bool body = true) {
        engine::Node* n = world->CreateNode(name);
        n->SetTag(tag);
        n->SetLayer(engine::Layers::NameToLayer(layer));
        n->SetPosition(pos);
        auto* renderer = n->AddComponent<engine::SpriteRenderer>();
        const int px = static_cast<int>(size.x * 100), py = static_cast<int>(size.y * 100);
        auto tex = engine::Texture::FromPixels(px, py, std::vector<uint8_t>(size_t(px) * py * 4, 255));
        renderer->SetSprite(engine::Sprite::Create(tex, 100));
        if (body) {
            auto* rb = n->AddComponent<engine::Rigidbody2D>();
            rb->SetIsKinematic(true);
        }
        auto* box = n->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        T* item = n->AddComponent<T>();
        item->Level = level;
        item->IsDrag = true;
        item->cam = camera;
        return item;
    }

    // Registers items as the open room's list, ids in order.
    void UseAsRoomItems(std::initializer_list<Item*> items) {
        manager->ListItem.clear();
        int id = 0;
        for (Item* item : items) {
            item->SetId(id++);
            manager->ListItem.emplace_back(item);
        }
    }

    engine::PointerEvent PointerAt(engine::Vec3 world) const {
        engine::PointerEvent e;
        const engine::Vec3 s = camera->WorldToScreenPoint(world);
        e.Position = {s.x, s.y};
        e.PressPosition = e.Position;
        return e;
    }

    // Press on the item, move it to `to`, let go: the player's pick-up and drop.
    void DragTo(Item& item, engine::Vec3 to) {
        item.OnPointerDown(PointerAt(item.GetNode().Position()));
        item.OnPointerDrag(PointerAt(to));
        item.GetNode().SetPosition({to.x, to.y, item.GetNode().Position().z});
        item.OnPointerUp(PointerAt(to));
    }

    TempFolder _temp;
    // Analytics events wait until the analytics service is ready: start it and let it get ready.
    void StartAnalytics() {
        analytics = std::make_unique<services::LocalRemoteConfig>(*world);
        PellimarSDK::FirebaseManager::Instance();
        for (int i = 0; i < 3 && !PellimarSDK::FirebaseManager::IsReady(); ++i) world->Tick();
        ASSERT_TRUE(PellimarSDK::FirebaseManager::IsReady());
    }

    std::unique_ptr<engine::World> world;
    std::unique_ptr<services::LocalRemoteConfig> analytics;
    std::unique_ptr<engine::Physics2D> physics;
    std::unique_ptr<engine::DelayedCalls> calls;
    engine::Camera* camera = nullptr;
    CameraController* cameraController = nullptr;
    GamesManager* manager = nullptr;
};
