#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// An invisible sprite shape that limits where masked draws appear: draws with
// MaskInteraction::VisibleInsideMask show only where some active mask seen by the camera
// covers (mask alpha above AlphaCutoff), VisibleOutsideMask only where none does.
class SpriteMask : public ComponentT<SpriteMask> {
public:
    const SpritePtr& GetSprite() const { return _sprite; }
    // Null empties the mask (it then covers nothing).
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    float AlphaCutoff() const { return _alphaCutoff; }
    void SetAlphaCutoff(float cutoff) { _alphaCutoff = cutoff; }

    // World corners: bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(Vec2 out[4]) const;

    // Every enabled mask on an active node, in enabling order.
    static const std::vector<SpriteMask*>& All() { return Registry(); }

    void OnEnable() override;
    void OnDisable() override;
    ~SpriteMask() override;

    template <class B> static void Describe(B& c) {
        c.Field("Sprite", &SpriteMask::_sprite).Field("AlphaCutoff", &SpriteMask::_alphaCutoff);
    }

private:
    static std::vector<SpriteMask*>& Registry();
    SpritePtr _sprite;
    float _alphaCutoff = 0.2f;
};

}  // namespace engine
