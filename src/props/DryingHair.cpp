/*
 * Shows one effect node on press and hides it on release, with the node's own active flag as the
 * only state.
 */
#include "props/DryingHair.h"

// Hides the effect even if the node was authored active.
void DryingHair::Start() { Blow(false); }

void DryingHair::OnPointerDown(const engine::PointerEvent&) { Blow(true); }

void DryingHair::OnPointerUp(const engine::PointerEvent&) { Blow(false); }

void DryingHair::Blow(bool on) {
    if (engine::Node* eff = _eff.Get()) eff->SetActive(on);
}

bool DryingHair::IsBlowing() const {
    const engine::Node* eff = _eff.Get();
    return eff && eff->ActiveSelf();
}

void DryingHair::DumpState(nlohmann::ordered_json& out) const { out["on"] = IsBlowing(); }
