/*
 * Steps through the pictures on taps; Start and SetIdIndex both end in Show, which clamps the
 * index before using it.
 */
#include "props/MirrorWallController.h"

void MirrorWallController::Start() { Show(); }

void MirrorWallController::OnPointerUp(const engine::PointerEvent&) {
    // Past the last picture: back to the first.
    const int count = static_cast<int>(_sprites.size());
    // Three pictures give 0, 1, 2, 0; with none the index stays 0.
    SetIdIndex(_idIndex + 1 >= count ? 0 : _idIndex + 1);
}

void MirrorWallController::SetIdIndex(int index) {
    _idIndex = index;
    Show();
}

void MirrorWallController::Show() {
    const int count = static_cast<int>(_sprites.size());
    // With three pictures, -1 becomes 0 and 7 becomes 2.
    _idIndex = count == 0 || _idIndex < 0 ? 0 : (_idIndex >= count ? count - 1 : _idIndex);
    if (engine::SpriteRenderer* r = _spriteRendererAfter.Get(); r && count > 0)
        r->SetSprite(_sprites[static_cast<size_t>(_idIndex)]);
}

void MirrorWallController::DumpState(nlohmann::ordered_json& out) const { out["index"] = _idIndex; }
