/*
 * Loads a picture on the first Get, marking it loaded before the attempt so that a failure is not
 * tried again.
 */
#include "dolls/dressup/SpriteRef.h"

#include <spdlog/spdlog.h>

#include "engine/render/TextureCache.h"

const engine::SpritePtr& SpriteRef::Get() const {
    if (!_loaded) {
        _loaded = true;
        if (!_path.empty()) {
            _sprite = engine::TextureCache::LoadSprite(_path);
            if (!_sprite) spdlog::warn("Catalogue picture '{}' cannot be read; shown as none", _path);
        }
    }
    return _sprite;
}
