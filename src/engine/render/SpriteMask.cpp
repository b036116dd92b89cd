/*
 * Keeps a shared list of raw pointers to enabled masks and turns a mask's sprite box into world
 * corners.
 */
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

// Drops a mask destroyed while still listed, which would otherwise leave a dangling pointer; after
// OnDisable this finds nothing.
SpriteMask::~SpriteMask() { std::erase(Registry(), this); }

void SpriteMask::WorldCorners(Vec2 out[4]) const {
    GetNode().WorldMatrix().ApplyCorners(_sprite ? _sprite->LocalBounds() : Rect{}, out);
}

}  // namespace engine
