/*
 * Keeps a candy's picture in step with IdSPrite: Start shows the number it finds, RandomSprite
 * draws a new one, and both go through ShowPicture.
 */
#include "props/CandyController.h"

#include "core/GameRandom.h"
#include "engine/render/SpriteRenderer.h"

void CandyController::Start() {
    DispensedFood::Start();
    ShowPicture();
}

void CandyController::SetData(const engine::SpritePtr& sprite) {
    if (engine::SpriteRenderer* r = Renderer(); r && sprite) r->SetSprite(sprite);
}

void CandyController::ShowPicture() {
    // A number outside the list leaves the present picture alone.
    if (IdSPrite >= 0 && IdSPrite < static_cast<int>(_listSpriteCandy.size())) SetData(_listSpriteCandy[IdSPrite]);
}

void CandyController::RandomSprite() {
    if (_listSpriteCandy.empty()) return;
    // Five pictures give Range(0, 4).
    IdSPrite = GameRandom::Range(0, static_cast<int>(_listSpriteCandy.size()) - 1);
    ShowPicture();
}

void CandyController::DumpState(nlohmann::ordered_json& out) const {
    DispensedFood::DumpState(out);
    out["picture"] = IdSPrite;
}
