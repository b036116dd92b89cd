#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "props/PropController.h"

// A gift box that opens once per room: the first tap stores its key ("click_Gift" + "RoomID"
// + room index + "_" + IdGift) and plays the opening (the animator's clip calls
// DisplayItemOnGift when the present comes out and SetSprite at its end). An opened box
// shows its open picture without lid or present and becomes a thing a doll can hold.
// The first gift ever opened logs "Open_gift" and stores "open_gift".
//
// The box is the item this companion belongs to (`_itemObj` when the template names it);
// `_inside` is the present that comes out.
class GiftController : public engine::ComponentT<GiftController, PropController> {
public:
    static constexpr float SETTLE_SECONDS = 1.0f;
    static constexpr const char* EVENT_FIRST_GIFT = "Open_gift";

    int IdGift = 0;

    std::string Key() const;
    bool IsOpened() const;
    void SetSprite();
    void DisplayItemOnGift();

    void Start() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("IdGift", &GiftController::IdGift)
            .Field("_spriteGifts", &GiftController::_spriteGifts)
            .Field("_spriteRenderer", &GiftController::_spriteRenderer)
            .Field("_anim", &GiftController::_anim)
            .Field("_gift01", &GiftController::_gift01)
            .Field("_gift02", &GiftController::_gift02)
            .Field("_inside", &GiftController::_inside)
            .Field("_partical", &GiftController::_partical)
            .Field("_itemObj", &GiftController::_itemObj)
            .Method("DisplayItemOnGift", std::function<void(GiftController&, const std::string&)>(
                                             [](GiftController& g, const std::string&) { g.DisplayItemOnGift(); }))
            .Method("SetSprite", std::function<void(GiftController&, const std::string&)>(
                                     [](GiftController& g, const std::string&) { g.SetSprite(); }));
    }

private:
    Item* Box() const;

    std::vector<engine::SpritePtr> _spriteGifts;  // [0] closed, [1] opened
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::Node> _gift01, _gift02, _inside;
    engine::Ref<engine::ParticleSystem> _partical;
    engine::Ref<Item> _itemObj;
};
