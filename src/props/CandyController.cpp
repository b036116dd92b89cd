#include "props/CandyController.h"

#include <random>

#include "engine/render/SpriteRenderer.h"

void CandyController::Start() {
    DispensedFood::Start();
    ShowPicture();
}

void CandyController::SetData(const engine::SpritePtr& sprite) {
    if (engine::SpriteRenderer* r = Renderer(); r && sprite) r->SetSprite(sprite);
}

void CandyController::ShowPicture() {
    if (IdSPrite >= 0 && IdSPrite < static_cast<int>(_listSpriteCandy.size())) SetData(_listSpriteCandy[IdSPrite]);
}

void CandyController::RandomSprite() {
    if (_listSpriteCandy.empty()) return;
    static std::mt19937 random{std::random_device{}()};
    IdSPrite = std::uniform_int_distribution<int>(0, static_cast<int>(_listSpriteCandy.size()) - 1)(random);
    ShowPicture();
}

void CandyController::DumpState(nlohmann::ordered_json& out) const {
    DispensedFood::DumpState(out);
    out["picture"] = IdSPrite;
}
