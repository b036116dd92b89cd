#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "props/DispensedFood.h"

// A candy from the candy jar. Each time it comes out it takes one of its five pictures at
// random; the picture's number (IdSPrite) is saved with the room, so it comes back the same.
class CandyController : public engine::ComponentT<CandyController, DispensedFood> {
public:
    CandyController() : ComponentT(FoodStock::Candy()) {}

    int IdCandy = 0;
    int Slot() const override { return IdCandy; }

    void Start() override;
    using DispensedFood::SetData;
    void SetData(const engine::SpritePtr& sprite);
    // A uniformly random one of the pictures (0..4), from the game's seeded random.
    void RandomSprite();
    const std::vector<engine::SpritePtr>& Sprites() const { return _listSpriteCandy; }
    void SetSprites(std::vector<engine::SpritePtr> sprites) { _listSpriteCandy = std::move(sprites); }

    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<DispensedFood>()
            .Field("IdCandy", &CandyController::IdCandy)
            .Field("_listSpriteCandy", &CandyController::_listSpriteCandy);
    }

private:
    void ShowPicture();

    std::vector<engine::SpritePtr> _listSpriteCandy;
};
