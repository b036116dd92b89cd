/*
 * Spawns a particle effect from a template whose path can be set through the registered field,
 * under a parent the caller gives.
 */
#include "core/AssetManager.h"

#include <spdlog/spdlog.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/render/ParticleSystem.h"

void AssetManager::Describe(engine::ClassBuilder<AssetManager>& c) {
    c.Field("_vfxBlink", &AssetManager::_vfxBlink);
}

engine::Node* AssetManager::SpawnVfxBlink(engine::Node* parent) {
    if (!parent) {
        spdlog::warn("AssetManager: blink asked for without a parent");
        return nullptr;
    }
    // Looked up on each spawn, so a path changed by SetVfxBlink applies from the next call.
    auto blueprint = _vfxBlink.Get();
    if (!blueprint) {
        spdlog::warn("AssetManager: blink template '{}' is not available", _vfxBlink.Path());
        return nullptr;
    }
    engine::Node* vfx = engine::Instantiate(*blueprint, parent);
    if (!vfx) return nullptr;
    vfx->SetLocalPosition({0, 0, 0});
    // A template without a particle system is still returned, just not played.
    if (auto* particles = vfx->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
    return vfx;
}
