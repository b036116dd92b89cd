/*
 * Turns a style index arriving on the MAKE_HAIR event into a delayed hair change for the seated
 * doll. MakeHair blocks the doll, remembers it in _doll and keeps the delayed call's id in
 * _restyle. FinishRestyle and StopRestyle are the two ways out, and both clear that pair and lift
 * the block; only the first changes the hair.
 */
#include "props/ChairMakeHair.h"

#include <iterator>

#include "dolls/DollController.h"
#include "engine/time/DelayedCalls.h"
#include "ui/ToastService.h"

int ChairMakeHair::GetIdHair(int index) {
    // Index 0 gives 83 and index 5 gives 74, while -1 or 6 falls back to 2.
    return index >= 0 && index < static_cast<int>(std::size(HAIR_IDS)) ? HAIR_IDS[index] : DEFAULT_HAIR;
}

DollController* ChairMakeHair::DollOnChair() const {
    for (const auto& ref : ListChild())
        if (Item* child = ref.Get(); child && child->IsDoll())
            if (auto* doll = dynamic_cast<DollController*>(child)) return doll;
    return nullptr;
}

void ChairMakeHair::OnEnable() {
    // The callback holds a Ref instead of a bare pointer, so an event that finds the chair gone
    // does nothing.
    _onMakeHair.Listen([self = engine::Ref<ChairMakeHair>(this)](int index) {
        if (ChairMakeHair* chair = self.Get(); chair && chair->IsActiveAndEnabled()) chair->MakeHair(index);
    });
}

void ChairMakeHair::OnDisable() {
    _onMakeHair.Stop();
    StopRestyle();
}

void ChairMakeHair::OnDestroy() {
    _onMakeHair.Stop();
    StopRestyle();
}

void ChairMakeHair::MakeHair(int index) {
    DollController* doll = DollOnChair();
    if (!doll) {
        if (ToastService* toast = ToastService::IfExists()) toast->ShowToast(NO_DOLL_TOAST);
        return;
    }
    // Must come before _doll is overwritten: the earlier doll may have left the chair and would
    // otherwise stay blocked.
    StopRestyle();
    doll->IsBlock = true;
    _doll = doll;
    _restyle = engine::Invoke(this, RESTYLE_SECONDS, [this, index] { FinishRestyle(index); });
    EventManager::EmitEvent(EventManager::EVENT_TYPE::PLAY_MACHINE_HAIR);
    if (!_restyle) FinishRestyle(index);  // no clock to wait on: restyle at once, never leave it blocked
}

void ChairMakeHair::FinishRestyle(int index) {
    _restyle = 0;
    DollController* doll = _doll.Get();
    _doll = nullptr;
    // The doll went away during the wait, so there is nothing to restyle or unblock.
    if (!doll) return;
    doll->SetIdHair(GetIdHair(index));
    doll->IsBlock = false;
}

void ChairMakeHair::StopRestyle() {
    if (_restyle)
        if (engine::DelayedCalls* calls = engine::DelayedCalls::Current()) calls->Cancel(_restyle);
    _restyle = 0;
    if (DollController* doll = _doll.Get()) doll->IsBlock = false;
    _doll = nullptr;
}

void ChairMakeHair::DumpState(nlohmann::ordered_json& out) const {
    out["restyling"] = IsRestyling();
    const DollController* doll = _doll.Get();
    out["doll"] = doll ? doll->Id() : Item::NO_ID;
}
