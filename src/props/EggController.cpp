/*
 * Moves the egg item's StepEgg from tap to pet, with ShowStep redrawing after a change. A tap
 * enables the crack animator and waits for UpdateSpriteEgg at the clip's end; without an animator
 * the tap calls it directly. Reaching step 3 shows the hatching nodes and schedules OpenPet, which
 * DisableBroke can also call.
 */
#include "props/EggController.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/UserData.h"
#include "sdk/SDKManager.h"

int EggController::LastStep() const {
    // Three pictures give a last step of 2, and five or more give 4. An empty list also gives 4,
    // so a saved step is not lost for want of pictures.
    return _listSprite.empty() ? PET_STEP : std::min<int>(PET_STEP, static_cast<int>(_listSprite.size()) - 1);
}

int EggController::Step() const {
    const Item* item = OwnItem();
    return item ? item->StepEgg : 0;
}

void EggController::Start() { InitData(); }

void EggController::InitData() {
    Item* item = OwnItem();
    if (!_spriteRenderer && item) _spriteRenderer = item->Renderer();
    if (!item) return;
    item->StepEgg = std::clamp(item->StepEgg, 0, LastStep());
    // Set again here because a loaded egg did not pass through UpdateSpriteEgg in this session.
    if (item->StepEgg >= HATCHING_STEP) item->IsDrag = true;
    if (item->StepEgg == HATCHING_STEP) {
        OpenPet();  // left while hatching: the pet was on its way out
        return;
    }
    ShowStep();
}

void EggController::ShowStep() {
    engine::SpriteRenderer* renderer = _spriteRenderer.Get();
    const int step = Step();
    if (renderer && step >= 0 && step < static_cast<int>(_listSprite.size())) renderer->SetSprite(_listSprite[step]);
}

bool EggController::IsCracking() const {
    if (const engine::Animator* anim = _animator.Get()) return anim->Enabled();
    return _cracking;
}

void EggController::OnPointerDown(const engine::PointerEvent&) {
    if (Step() > 2 || IsCracking()) return;
    PlaySound(Configs::SOUND_TYPE::EGG_CRACK);
    if (engine::Animator* anim = _animator.Get()) {
        anim->SetEnabled(true);
        return;
    }
    // Must be set before the call below, which returns at once unless a crack is running.
    _cracking = true;
    UpdateSpriteEgg();
}

void EggController::DisableAnimator() {
    if (engine::Animator* anim = _animator.Get()) anim->SetEnabled(false);
    _cracking = false;
}

void EggController::UpdateSpriteEgg() {
    if (!IsCracking()) return;  // an end of a crack that never started
    // Ends the crack before the step is raised, so a repeated end event is turned away above and
    // adds no second step.
    DisableAnimator();
    Item* item = OwnItem();
    if (!item || item->StepEgg > 2) return;
    ++item->StepEgg;
    ShowStep();
    if (item->StepEgg != HATCHING_STEP) return;
    SetActiveBroke(true);
    item->IsDrag = true;
    CallAfter(HATCH_SECONDS, [this] { OpenPet(); });
}

void EggController::SetActiveBroke(bool isActive) {
    if (engine::Node* broke = _animBroke.Get()) broke->SetActive(isActive);
    if (engine::Node* blink = _blink.Get()) blink->SetActive(isActive);
}

void EggController::DisableBroke() {
    SetActiveBroke(false);
    OpenPet();
}

void EggController::OpenPet() {
    Item* item = OwnItem();
    // The delayed call and DisableBroke can both arrive; once the step has moved on to 4, the
    // later one stops here.
    if (!item || item->StepEgg != HATCHING_STEP) return;  // hatched once only
    // The flag belongs to the user data and not to the egg, so a second egg sends no event.
    if (!UserData::IsOpenEgg()) {
        PellimarSDK::SDKManager::AddTrackingEvent(EVENT_FIRST_HATCH);
        UserData::SetIsOpenEgg(true);
    }
    SetActiveBroke(false);
    item->StepEgg = std::min(PET_STEP, LastStep());
    ShowStep();
}

void EggController::DumpState(nlohmann::ordered_json& out) const {
    out["step"] = Step();
    out["hatched"] = Step() >= PET_STEP;
    out["cracking"] = IsCracking();
}
