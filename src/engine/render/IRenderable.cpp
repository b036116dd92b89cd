/*
 * Maintains the renderables in registration order, each listed once; one that unregisters and
 * registers again moves to the end.
 */
#include "engine/render/IRenderable.h"

#include <algorithm>

namespace engine {

std::vector<IRenderable*>& IRenderable::Registry() {
    static std::vector<IRenderable*> all;
    return all;
}

void IRenderable::RegisterRenderable() {
    if (_registered) return;
    Registry().push_back(this);
    _registered = true;
}

void IRenderable::UnregisterRenderable() {
    if (!_registered) return;
    std::erase(Registry(), this);
    _registered = false;
}

}  // namespace engine
