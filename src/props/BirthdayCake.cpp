/*
 * Picks the cake's picture from the stored cut key, keeping no cut flag of its own.
 */
#include "props/BirthdayCake.h"

#include "core/Configs.h"
#include "core/UserData.h"
#include "props/RoomRevealLink.h"

bool BirthdayCake::IsCut() { return UserData::CheckUniqueKey(Configs::CAKE_SMALL); }

void BirthdayCake::Start() { UpdateSprite(); }

engine::SpriteRenderer* BirthdayCake::Picture() const {
    if (engine::SpriteRenderer* r = _spriteRenderer.Get()) return r;
    const Item* item = OwnItem();
    return item ? item->Renderer() : GetComponent<engine::SpriteRenderer>();
}

void BirthdayCake::UpdateSprite() {
    const size_t i = IsCut() ? CUT : WHOLE;
    // A missing renderer, a short list or an empty entry leaves the present picture alone.
    if (engine::SpriteRenderer* r = Picture(); r && i < _sprites.size() && _sprites[i]) r->SetSprite(_sprites[i]);
}

void BirthdayCake::EnableCake() {
    RoomRevealLink::Raise();
    // Reads the stored key again, so the cut must already be stored for the cut picture to appear.
    UpdateSprite();
    SpawnBlink();
}
