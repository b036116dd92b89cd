#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "props/PropController.h"

// The birthday cake the knife cuts: whole until it is cut, cut for good after ("cakeSmall"
// stored as 1). Cutting reveals the room's hidden things that wait for it (the slices).
class BirthdayCake : public engine::ComponentT<BirthdayCake, PropController> {
public:
    static constexpr int CUT = 0, WHOLE = 1;

    static bool IsCut();

    void Start() override;
    // Cut now: the room's reveal, the cut picture, a sparkle.
    void EnableCake();
    void UpdateSprite();
    void SetSprites(std::vector<engine::SpritePtr> sprites) { _sprites = std::move(sprites); }

    void DumpState(nlohmann::ordered_json& out) const override { out["cut"] = IsCut(); }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_sprites", &BirthdayCake::_sprites)
            .Field("_spriteRenderer", &BirthdayCake::_spriteRenderer);
    }

private:
    engine::SpriteRenderer* Picture() const;

    std::vector<engine::SpritePtr> _sprites;  // [CUT], [WHOLE]
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};
