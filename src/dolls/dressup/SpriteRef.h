#pragma once
#include <string>

#include "engine/render/Sprite.h"

// A picture named by its asset path and decoded on first use, so loading a catalogue of
// hundreds of items reads no picture until a button or model shows one. A sprite made at
// run time (a painted dress) is held directly. Copies share nothing but the path.
class SpriteRef {
public:
    SpriteRef() = default;
    explicit SpriteRef(std::string assetPath) : _path(std::move(assetPath)) {}
    explicit SpriteRef(engine::SpritePtr sprite) : _sprite(std::move(sprite)), _loaded(true) {}

    const std::string& Path() const { return _path; }
    // Set when there is a path or a sprite; says nothing about whether it decodes.
    bool IsSet() const { return !_path.empty() || _sprite != nullptr; }
    // The sprite, or null (logged once) when the path is empty or does not decode.
    const engine::SpritePtr& Get() const;

private:
    std::string _path;
    // _loaded: _sprite is final (decoded, failed, or given), so Get() never retries a bad file.
    mutable engine::SpritePtr _sprite;
    mutable bool _loaded = false;
};
