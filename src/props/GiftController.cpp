/*
 * Opens a gift box once and remembers it in the settings under a key made from room and gift. The
 * stored key is the sole record of the state: taps, pictures and the state dump all read it
 * through IsOpened. OnPointerDown writes it before the opening plays, and SetSprite later turns
 * the box into its opened form.
 */
#include "props/GiftController.h"

#include "core/Configs.h"
#include "core/UserData.h"
#include "engine/store/Settings.h"
#include "room/GamesManager.h"
#include "sdk/SDKManager.h"

Item* GiftController::Box() const {
    if (Item* box = _itemObj.Get()) return box;
    return OwnItem();
}

std::string GiftController::Key() const {
    const GamesManager* gm = GamesManager::IfExists();
    // Without a games manager the key is built for room 0.
    return Configs::ClickGiftKey(gm ? gm->RoomIndex : 0, IdGift);
}

bool GiftController::IsOpened() const { return engine::Settings::Instance().GetInt(Key(), 0) != 0; }

void GiftController::Start() {
    if (!_itemObj) _itemObj = OwnItem();
    if (!_spriteRenderer) {
        if (Item* box = Box()) _spriteRenderer = box->Renderer();
    }
    // The stored state is applied after a delay, so a box opened earlier keeps its template look
    // for the first second.
    CallAfter(SETTLE_SECONDS, [this] { SetSprite(); });
}

void GiftController::SetSprite() {
    engine::SpriteRenderer* renderer = _spriteRenderer.Get();
    const bool opened = IsOpened();
    const size_t picture = opened ? 1 : 0;
    if (renderer && picture < _spriteGifts.size()) renderer->SetSprite(_spriteGifts[picture]);
    // A closed box stops here; what follows belongs to the opened state alone and is not undone.
    if (!opened) return;
    for (const auto& part : {_gift01, _gift02, _inside})
        if (engine::Node* n = part.Get()) n->SetActive(false);
    if (engine::Animator* anim = _anim.Get()) anim->SetEnabled(false);
    if (Item* box = Box()) box->Type = Configs::ITEM_DATA_TYPE::HOLDABLE;
}

void GiftController::OnPointerDown(const engine::PointerEvent&) {
    if (IsOpened()) return;
    // Stored before anything plays, so a second tap during the opening does nothing and a box left
    // halfway counts as opened.
    engine::Settings::Instance().SetInt(Key(), 1);
    if (!UserData::IsOpenGift()) {
        PellimarSDK::SDKManager::AddTrackingEvent(EVENT_FIRST_GIFT);
        UserData::SetIsOpenGift(true);
    }
    PlaySound(Configs::SOUND_TYPE::POP);
    if (engine::Animator* anim = _anim.Get()) {
        anim->SetEnabled(true);
        // From here the clip's events do the remaining work, so the direct calls below must not
        // run as well.
        return;
    }
    // Without an opening to play, the present is out at once.
    DisplayItemOnGift();
    SetSprite();
}

void GiftController::DisplayItemOnGift() {
    if (engine::Node* inside = _inside.Get()) inside->SetActive(true);
    if (engine::ParticleSystem* p = _partical.Get()) p->Play();
}

void GiftController::DumpState(nlohmann::ordered_json& out) const {
    out["id"] = IdGift;
    out["open"] = IsOpened();
}
