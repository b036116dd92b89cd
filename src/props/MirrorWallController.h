#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "props/PropController.h"

// A wall mirror that shows one of its pictures: each tap shows the next, after the last
// the first again. The index is kept inside the pictures there are (an authored index out
// of range shows the nearest picture; no pictures shows nothing).
class MirrorWallController : public engine::ComponentT<MirrorWallController, PropController> {
public:
    void Start() override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    int IdIndex() const { return _idIndex; }
    void SetIdIndex(int index);
    void SetParts(std::vector<engine::SpritePtr> sprites, engine::SpriteRenderer* after) {
        _sprites = std::move(sprites);
        _spriteRendererAfter = after;
    }
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_sprites", &MirrorWallController::_sprites)
            .Field("_spriteRendererAfter", &MirrorWallController::_spriteRendererAfter)
            .Field("_idIndex", &MirrorWallController::_idIndex);
    }

private:
    void Show();

    std::vector<engine::SpritePtr> _sprites;
    engine::Ref<engine::SpriteRenderer> _spriteRendererAfter;
    int _idIndex = 0;  // inside _sprites once shown
};
