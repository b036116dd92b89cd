/*
 * Takes a piece of dough through its cooking steps and keeps its picture in line with them.
 * Rolling, baking, creaming and sprinkling go through Advance, which refuses dough at any other
 * step; moulding has its own path because it may be repeated. Step and _spriteTemp together pick
 * the picture, so both must be set before SetSprite runs. CheckHoldItem offers baked dough to a
 * doll's mouth and, when it is eaten, SetEated turns it back into raw dough.
 */
#include "props/FlourController.h"

#include <algorithm>

#include "dolls/DollController.h"
#include "engine/content/Instantiate.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "sdk/SDKManager.h"
#include "ui/AudioManager.h"

namespace {
void Play(Configs::SOUND_TYPE type) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(type);
}
}  // namespace

void FlourController::Start() {
    Item::Start();
    UpdateSpriteCake(IdSPrite);
    SetSprite();
}

void FlourController::ReadKindRecord(const ItemData& record) {
    DispensedFood::ReadKindRecord(record);
    // A step outside the range would match no tool and have no picture, so it is pulled to the
    // nearest end: 9 becomes 5 and -2 becomes 0.
    Step = std::clamp(Step, RAW, SPRINKLED);
}

const std::vector<engine::SpritePtr>& FlourController::ShapeSprites(int shape) const {
    if (shape == 2) return _listSpriteFlour2;
    if (shape == 3) return _listSpriteFlour3;
    return _listSpriteFlour1;
}

void FlourController::UpdateSpriteCake(int id) {
    IdSPrite = id;
    if (id == 1 || id == -1) _spriteTemp = 1;
    else if (id == 2 || id == 3) _spriteTemp = id;
}

void FlourController::SetSprite() {
    if (Step < RAW || Step > SPRINKLED) return;
    // Raw and rolled dough look the same whatever the shape, so they use the first list. With
    // shape 3, step 1 shows _listSpriteFlour1[1] and step 2 shows _listSpriteFlour3[2].
    const auto& sprites = Step <= ROLLED ? _listSpriteFlour1 : ShapeSprites(_spriteTemp);
    // A list that is too short, or has an empty entry, leaves the previous picture standing.
    if (static_cast<size_t>(Step) >= sprites.size() || !sprites[Step]) return;
    if (engine::SpriteRenderer* r = Renderer()) r->SetSprite(sprites[Step]);
}

void FlourController::ShowBlinkEffect() {
    auto blueprint = _blinkEff.Get();
    if (!blueprint) return;
    engine::Node* blink = engine::Instantiate(*blueprint, NodePtr());
    if (!blink) return;
    blink->SetPosition(GetNode().Position());
    blink->SetActive(true);
    // The effect may be gone before its time is up, so the callback looks it up again through the
    // Ref rather than keeping a bare pointer.
    engine::Invoke(blink, BLINK_SECONDS, [ref = engine::Ref<engine::Node>(blink)] {
        if (engine::Node* n = ref.Get()) engine::World::Get().Destroy(n);
    });
}

bool FlourController::Advance(int from, Configs::SOUND_TYPE sound) {
    if (Step != from) return false;
    ShowBlinkEffect();
    Step = from + 1;
    SetSprite();
    Play(sound);
    return true;
}

void FlourController::UpdateRolling() { Advance(RAW, Configs::SOUND_TYPE::BLINK); }

void FlourController::UpdateCakeMold(int id) {
    if (Step != ROLLED && Step != MOULDED) return;
    // A second mould on moulded dough changes its shape and keeps the step.
    ShowBlinkEffect();
    UpdateSpriteCake(id);
    Step = MOULDED;
    SetSprite();
    Play(Configs::SOUND_TYPE::BLINK);
}

void FlourController::UpdateToFire() {
    ShowBlinkEffect();
    // Advance tests the step as well, but the test has to come first here so that the tracking
    // event is logged just for dough that really bakes.
    if (Step != MOULDED) return;
    PellimarSDK::SDKManager::AddTrackingEvent(COOKING_EVENT);
    Advance(MOULDED, Configs::SOUND_TYPE::BAKE);
}

void FlourController::UpdateCream() { Advance(BAKED, Configs::SOUND_TYPE::BLINK); }

void FlourController::UpdateRainBowCream() { Advance(CREAMED, Configs::SOUND_TYPE::SPINKLE); }

void FlourController::OnTriggerEnter2D(engine::Collider2D& other) {
    DispensedFood::OnTriggerEnter2D(other);
    if (other.NodePtr() && other.GetNode().CompareTag("Fire")) UpdateToFire();
}

void FlourController::CheckHoldItem() {
    if (IsEated) return;
    auto* physics = engine::Physics2D::Current();
    const engine::Rect box = SpriteBounds();
    if (physics) {
        for (engine::Collider2D* hit : physics->OverlapBoxAll(box.Center(), {box.Width(), box.Height()}, 0)) {
            if (!hit || !hit->NodePtr() || hit->IsDestroyPending() || !hit->GetNode().CompareTag("Lip")) continue;
            // Not baked yet: a mouth neither eats it nor sends it back.
            if (Step < BAKED) return;
            DollController* doll = DollOf(*hit);
            // A sleeping doll does not end the search: a later hit may still be the mouth of a
            // doll that is awake.
            if (!doll || doll->TypeEmotion() == Configs::TYPE_EMOTION::SLEEP) continue;
            doll->SetAnimEat();
            SetEated(true, doll);
            return;
        }
    }
    // Reached when no mouth took the dough or stopped the search; unless it is still held, it goes
    // back under its stored parent.
    if (!IsHolding) SetParentItem(Parent.Get());
}

void FlourController::SetEated(bool isEated, DollController* doll) {
    // Refuses a second eating and unbaked dough for every caller, not just for CheckHoldItem.
    if (!isEated || IsEated || Step < BAKED) return;
    DispensedFood::SetEated(true, doll);
    // Back in the bag as raw dough, ready to come out again.
    UpdateSpriteCake(-1);
    Step = RAW;
    SetSprite();
}

void FlourController::DumpState(nlohmann::ordered_json& out) const {
    DispensedFood::DumpState(out);
    out["shape"] = IdSPrite;
}
