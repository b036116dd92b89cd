#pragma once
#include "core/Singleton.h"
#include "engine/content/TemplateRef.h"

namespace engine {
template <class T> class ClassBuilder;
}

// Spawns the shared sparkle effect that props play when something changes on them.
class AssetManager : public Singleton<AssetManager> {
public:
    static constexpr const char* DEFAULT_VFX_BLINK = "Prefabs/Effects/Blink";

    // A copy of the blink template under `parent`, at its origin, playing. Null (logged)
    // when there is no parent or the template cannot be made.
    engine::Node* SpawnVfxBlink(engine::Node* parent);

    void SetVfxBlink(std::string templatePath) { _vfxBlink = engine::TemplateRef(std::move(templatePath)); }
    const engine::TemplateRef& VfxBlink() const { return _vfxBlink; }

    static void Describe(engine::ClassBuilder<AssetManager>& c);

private:
    engine::TemplateRef _vfxBlink{DEFAULT_VFX_BLINK};
};
