#pragma once
#include <string>
#include <vector>

#include "dolls/PlayFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "props/FlourController.h"
#include "services/EventRecorder.h"

// Kitchen things made in code: dough with a picture per shape and step, tools, a fire.
class FoodFixture : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        for (auto& shape : pictures)
            for (int i = 0; i < FlourController::SPRITES_PER_SHAPE; ++i) shape.push_back(Picture());
        for (int i = 0; i < 5; ++i) candyPictures.push_back(Picture());
    }

    static engine::SpritePtr Picture() {
        auto tex = engine::Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 255));
        return engine::Sprite::Create(tex, 100);
    }
    // The picture of `step` in `shape` (1..3), as the dough should show it.
    engine::SpritePtr Expected(int step, int shape) const {
        return pictures[step <= FlourController::ROLLED ? 0 : shape - 1][step];
    }

    FlourController* Dough(int slot, engine::Vec3 pos = {0, -3, 0}) {
        auto* dough = Thing<FlourController>("Dough" + std::to_string(slot), pos, 0, "Flour", {0.6f, 0.4f});
        dough->Type = Configs::ITEM_DATA_TYPE::DRAGABLE;
        dough->SetSlot(slot);
        dough->SetSpriteLists(pictures[0], pictures[1], pictures[2]);
        return dough;
    }

    // A room thing carrying the controller T.
    template <class T>
    T* Tool(const std::string& name, engine::Vec3 pos, const std::string& tag = "Untagged") {
        Item* item = Thing<Item>(name, pos, 1, tag, {0.5f, 0.5f});
        return item->GetNode().AddComponent<T>();
    }
    // The player presses the tool's item (it is dragged from then on): the press goes to
    // every pointer handler of the node, the item first, as the input sends it.
    void Hold(PropController& tool) { Pointer(*tool.OwnItem(), true); }
    void LetGo(PropController& tool) { Pointer(*tool.OwnItem(), false); }
    void Pointer(Item& item, bool down) {
        const engine::PointerEvent e = At(item.GetNode().Position());
        for (const auto& c : item.GetNode().Components())
            if (auto* h = dynamic_cast<engine::IPointerHandler*>(c.get())) down ? h->OnPointerDown(e) : h->OnPointerUp(e);
    }
    static engine::Collider2D& Box(Item& item) { return *item.GetNode().GetComponent<engine::BoxCollider2D>(); }
    static engine::Collider2D& Box(engine::Node& n) { return *n.GetComponent<engine::BoxCollider2D>(); }

    static int Logged(const std::string& name) {
        int n = 0;
        for (const auto& e : services::EventRecorder::Analytics().Log().Entries())
            if (e.Name == name) ++n;
        return n;
    }
    static int Stored(const std::string& key) { return engine::Settings::Instance().GetInt(key, -99); }
    static void Store(const std::string& key, int value) { engine::Settings::Instance().SetInt(key, value); }

    std::vector<engine::SpritePtr> pictures[3];  // by shape - 1, then step
    std::vector<engine::SpritePtr> candyPictures;
};
