/*
 * Maintains the list of registered overlays. The _registered flag makes repeated calls harmless:
 * an overlay is listed once and erased only if listed.
 */
#include "engine/render/IOverlayRenderable.h"

#include <algorithm>

namespace engine {

std::vector<IOverlayRenderable*>& IOverlayRenderable::Registry() {
    static std::vector<IOverlayRenderable*> all;
    return all;
}

void IOverlayRenderable::RegisterOverlay() {
    if (_registered) return;
    Registry().push_back(this);
    _registered = true;
}

void IOverlayRenderable::UnregisterOverlay() {
    if (!_registered) return;
    std::erase(Registry(), this);
    _registered = false;
}

}  // namespace engine
