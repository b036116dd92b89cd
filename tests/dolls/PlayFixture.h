#pragma once
#include <string>
#include <vector>

#include "dolls/DollFixture.h"
#include "dolls/DollPlacement.h"
#include "dolls/DollStatus.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layers.h"
#include "room/Room.h"
#include "sdk/FirebaseManager.h"
#include "services/LocalRemoteConfig.h"

// Dolls as a room has them (a sprite for their box, a trigger, hand, mouth and hair
// colliders, the placement and the contact sensor) and room things to put them on.
class PlayFixture : public DollFixture {
protected:
    void SetUp() override {
        DollFixture::SetUp();
        camera = world->FindObjectOfType<CameraController>()->GetNode().AddComponent<engine::Camera>();
        camera->OrthographicSize = 6;
        camera->GetNode().SetPosition({0, 0, -10});
        // The open room: what leaves a hand hangs under it again.
        manager->CurrentRoom = world->CreateNode("Room")->AddComponent<Room>();
    }
    void TearDown() override {
        analytics.reset();
        DollFixture::TearDown();
    }
    void StartAnalytics() {
        analytics = std::make_unique<services::LocalRemoteConfig>(*world);
        PellimarSDK::FirebaseManager::Instance();
        for (int i = 0; i < 3 && !PellimarSDK::FirebaseManager::IsReady(); ++i) world->Tick();
        ASSERT_TRUE(PellimarSDK::FirebaseManager::IsReady());
    }

    static void GiveBox(engine::Node& n, engine::Vec2 size, const std::string& tag) {
        n.SetTag(tag);
        auto* box = n.AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
    }
    static engine::SpriteRenderer* GiveSprite(engine::Node& n, engine::Vec2 size) {
        auto* renderer = n.AddComponent<engine::SpriteRenderer>();
        const int px = static_cast<int>(size.x * 100), py = static_cast<int>(size.y * 100);
        auto tex = engine::Texture::FromPixels(px, py, std::vector<uint8_t>(size_t(px) * py * 4, 255));
        renderer->SetSprite(engine::Sprite::Create(tex, 100));
        return renderer;
    }

    // A dressed doll 0.8 x 1.6 with hands at its sides, its mouth and hair on its head.
    DollController* PlayDoll(const std::string& name, engine::Vec3 pos) {
        DollController* doll = MakeDoll(name, pos);
        engine::Node& n = doll->GetNode();
        n.SetTag("Model");
        GiveSprite(n, {0.8f, 1.6f});
        doll->Awake();
        doll->SetIsDressUp(true);
        doll->Type = Configs::ITEM_DATA_TYPE::DOLL;
        doll->Level = 1;
        doll->SetId(static_cast<int>(manager->ListItem.size()));
        manager->ListItem.emplace_back(doll);
        manager->ListDolls.emplace_back(doll);
        doll->RightHand()->SetLocalPosition({0.5f, 0, 0});
        GiveBox(*doll->RightHand(), {0.3f, 0.3f}, "RightHand");
        doll->LeftHand()->SetLocalPosition({-0.5f, 0, 0});
        GiveBox(*doll->LeftHand(), {0.3f, 0.3f}, "LeftHand");
        engine::Node* lip = world->CreateNode("Lip", &n);
        lip->SetLocalPosition({0, 0.5f, 0});
        GiveBox(*lip, {0.3f, 0.2f}, "Lip");
        engine::Node* hair = world->CreateNode("Hair", &n);
        hair->SetLocalPosition({0, 0.75f, 0});
        GiveBox(*hair, {0.6f, 0.2f}, "Hair");
        engine::Node* sensor = world->CreateNode("Status", &n);
        GiveBox(*sensor, {0.6f, 1.2f}, "Status");
        sensor->AddComponent<DollStatus>()->SetDoll(doll);
        n.AddComponent<DollPlacement>();
        return doll;
    }

    // A room thing with a w x h sprite and trigger, registered as the next item id.
    template <class T = Item>
    T* Thing(const std::string& name, engine::Vec3 pos, int level, const std::string& tag = "Untagged",
             engine::Vec2 size = {1, 1}, const std::string& layer = "Default") {
        engine::Node* n = world->CreateNode(name);
        n->SetLayer(engine::Layers::NameToLayer(layer));
        n->SetPosition(pos);
        GiveSprite(*n, size);
        n->AddComponent<engine::Rigidbody2D>()->SetIsKinematic(true);
        GiveBox(*n, size, tag);
        T* item = n->AddComponent<T>();
        item->Level = level;
        item->IsDrag = true;
        item->SetId(static_cast<int>(manager->ListItem.size()));
        manager->ListItem.emplace_back(item);
        return item;
    }

    engine::PointerEvent At(engine::Vec3 p) const {
        engine::PointerEvent e;
        const engine::Vec3 s = camera->WorldToScreenPoint(p);
        e.Position = {s.x, s.y};
        e.PressPosition = e.Position;
        return e;
    }
    // Press, carry to `to` (the sensor meets what is there), let go.
    void Carry(Item& item, engine::Vec3 to) {
        item.OnPointerDown(At(item.GetNode().Position()));
        item.OnPointerDrag(At(to));
        const float z = item.GetNode().Position().z;
        item.GetNode().SetPosition({to.x, to.y, z});
        Frames(2);  // a physics step: contacts
        item.OnPointerUp(At(to));
    }

    engine::Camera* camera = nullptr;
    std::unique_ptr<services::LocalRemoteConfig> analytics;
};
