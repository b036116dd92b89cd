/*
 * Fills a tub with foam when a pour event arrives and gates its soap sound. The event reaches
 * ActiveAnim, which starts one delayed tween; the tween feeds SetFoamOpacity and ends in FoamDone.
 * _isUpdate and _isEnableSoap hold the state between them: both false is empty, the first alone is
 * filling, the second alone is full.
 */
#include "props/BathController.h"

#include <cstdint>

#include "engine/tween/Tweens.h"

namespace tw = engine::tween;

std::string BathController::TweenKey() const {
    // The address differs between live tubs and stays fixed for this one, so OnDisable can rebuild
    // the id that ActiveAnim gave the tween.
    return "BathFoam#" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

void BathController::Start() {
    // Checking both flags keeps a pour that came before Start from being hidden again.
    if (!_isUpdate && !_isEnableSoap)
        if (engine::SpriteRenderer* foam = _foam.Get()) foam->GetNode().SetActive(false);
}

void BathController::LateUpdate() {
    engine::SpriteRenderer* foam = _foam.Get();
    if (!foam || !foam->GetNode().ActiveSelf()) return;
    // Rechecked each frame, but written only on a difference: a tub on layer 40 gets its foam on
    // 41.
    if (const Item* tub = OwnItem(); tub && foam->SortingOrder() != tub->IndexLayer + 1)
        foam->SetSortingOrder(tub->IndexLayer + 1);
}

void BathController::OnEnable() {
    PropController::OnEnable();
    _onBubbleBath.Listen([self = engine::Ref<BathController>(this)](int tubId) {
        BathController* tub = self.Get();
        if (!tub || !tub->IsActiveAndEnabled()) return;
        const Item* own = tub->OwnItem();
        // NO_VALUE addresses each enabled tub; any other id must match this tub's own item.
        if (tubId == EventManager::NO_VALUE || (own && own->Id() == tubId)) tub->ActiveAnim();
    });
    _onSoapSound.Listen([self = engine::Ref<BathController>(this)](int) {
        if (BathController* tub = self.Get(); tub && tub->IsActiveAndEnabled()) tub->PlaySound();
    });
}

void BathController::OnDisable() {
    _onBubbleBath.Stop();
    _onSoapSound.Stop();
    tw::KillById(TweenKey());
    // A fade cut short can start again once the tub is back.
    _isUpdate = false;
    PropController::OnDisable();
}

void BathController::ActiveAnim() {
    if (_isUpdate || _isEnableSoap) return;
    // Set before the delay begins, so a second pour during the wait is turned away too.
    _isUpdate = true;
    if (engine::SpriteRenderer* foam = _foam.Get()) foam->GetNode().SetActive(true);
    // Without this the picture just switched on would show at its former alpha until the delay
    // ends.
    SetFoamOpacity(0);
    auto tween = tw::Float(0, 1, FOAM_SECONDS, [self = engine::Ref<BathController>(this)](float v) {
        if (BathController* tub = self.Get()) tub->SetFoamOpacity(v);
    });
    tween.SetDelay(FOAM_DELAY).SetId(TweenKey()).SetTarget(this).OnComplete([self = engine::Ref<BathController>(this)] {
        if (BathController* tub = self.Get()) tub->FoamDone();
    });
    if (!tween) FoamDone();  // no tween clock: the foam is there at once
}

void BathController::SetFoamOpacity(float value) {
    _index = value;
    if (engine::SpriteRenderer* foam = _foam.Get()) {
        foam->SetColor(foam->GetColor().WithAlpha(value));
    }
}

void BathController::FoamDone() {
    SetFoamOpacity(1);
    _isUpdate = false;
    _isEnableSoap = true;
    if (engine::ParticleSystem* eff = _eff.Get()) eff->Play();
}

void BathController::PlaySound() {
    if (_isEnableSoap) PlaySound(Configs::SOUND_TYPE::ON_BATH);
}

void BathController::OnPointerUp(const engine::PointerEvent&) { PlaySound(Configs::SOUND_TYPE::CLICK_BATH); }

void BathController::DumpState(nlohmann::ordered_json& out) const {
    out["foam"] = _index;
    out["filling"] = _isUpdate;
    out["soap"] = _isEnableSoap;
}
