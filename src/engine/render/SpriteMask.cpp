#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

std::vector<SpriteMask*>& SpriteMask::Registry() {
    static std::vector<SpriteMask*> all;
    return all;
}

void SpriteMask::OnEnable() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void SpriteMask::OnDisable() { std::erase(Registry(), this); }

SpriteMask::~SpriteMask() { std::erase(Registry(), this); }

void SpriteMask::WorldCorners(Vec2 out[4]) const {
    const Rect local = _sprite ? _sprite->LocalBounds() : Rect{};
    const Affine2& m = GetNode().WorldMatrix();
    out[0] = m.Apply({local.xMin, local.yMin});
    out[1] = m.Apply({local.xMax, local.yMin});
    out[2] = m.Apply({local.xMax, local.yMax});
    out[3] = m.Apply({local.xMin, local.yMax});
}

}  // namespace engine
