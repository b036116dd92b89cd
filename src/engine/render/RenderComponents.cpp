/*
 * Tells the Registry how text becomes the renderer's components, enums, sprites and materials.
 * ResolveSprite splits a sprite's text into path, scale and pivot, checks each number and loads
 * the picture through TextureCache. Both resolvers report bad input the same way: they fill
 * `error` and return false.
 */
#include "engine/render/RenderComponents.h"

#include <cstdlib>
#include <string>

#include "engine/content/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// "path", "path@ppu" or "path@ppu@px,py".
bool ResolveSprite(const std::string& text, SpritePtr& out, std::string& error) {
    std::string path = text;
    float ppu = Sprite::DEFAULT_PIXELS_PER_UNIT;
    Vec2 pivot{0.5f, 0.5f};
    // The first '@' ends the path, so a path cannot contain one itself. "A.png@128@0,0.5" gives
    // the path "A.png" and leaves "128@0,0.5" in `rest`, where the second '@' is at 3.
    const size_t at = text.find('@');
    if (at != std::string::npos) {
        path = text.substr(0, at);
        const std::string rest = text.substr(at + 1);
        const size_t at2 = rest.find('@');
        char* end = nullptr;
        // Without a second '@' at2 is npos, and substr then takes all of `rest`.
        const std::string ppuText = rest.substr(0, at2);
        ppu = std::strtof(ppuText.c_str(), &end);
        // The number must use up the whole text, so "12x" is refused, as is an empty text, which
        // strtof would read as 0. Writing !(ppu > 0) instead of ppu <= 0 also refuses "nan", which
        // strtof accepts.
        if (ppuText.empty() || *end != '\0' || !(ppu > 0)) {
            error = "bad pixels per unit in '" + text + "'";
            return false;
        }
        if (at2 != std::string::npos) {
            const std::string p = rest.substr(at2 + 1);
            const size_t comma = p.find(',');
            char* e1 = nullptr;
            char* e2 = nullptr;
            // Both halves are kept in named strings because e1 and e2 point into them. A missing
            // comma leaves ys empty, so "0.5" alone is refused below; "0,0.5,1" is refused too, as
            // its second half stops at the comma.
            const std::string xs = p.substr(0, comma), ys = comma == std::string::npos ? "" : p.substr(comma + 1);
            pivot.x = std::strtof(xs.c_str(), &e1);
            pivot.y = std::strtof(ys.c_str(), &e2);
            if (xs.empty() || ys.empty() || *e1 != '\0' || *e2 != '\0') {
                error = "bad pivot in '" + text + "'";
                return false;
            }
        }
    }
    out = TextureCache::LoadSprite(path, ppu, pivot);
    // A failed load leaves `out` null, replacing whatever the caller had in it.
    if (!out) error = "no such picture (or not readable): " + path;
    return out != nullptr;
}

}  // namespace

void RegisterRenderComponents() {
    Registry::SetResourceResolver<SpritePtr>("Sprite", ResolveSprite);
    Registry::SetResourceResolver<MaterialPtr>("Material", [](const std::string& path, MaterialPtr& out, std::string& error) {
        // Only an empty name fails here; for others the result of Get is handed on without a test.
        if (path.empty()) {
            error = "empty material name";
            return false;
        }
        out = MaterialLibrary::Get(path);
        return true;
    });
    Registry::AddEnum<MaskInteraction>("MaskInteraction", {{"None", MaskInteraction::None},
                                                           {"VisibleInsideMask", MaskInteraction::VisibleInsideMask},
                                                           {"VisibleOutsideMask", MaskInteraction::VisibleOutsideMask}});
    Registry::AddEnum<HorizontalAlign>("HorizontalAlign", {{"Left", HorizontalAlign::Left},
                                                           {"Center", HorizontalAlign::Center},
                                                           {"Right", HorizontalAlign::Right}});
    Registry::AddEnum<VerticalAlign>("VerticalAlign", {{"Top", VerticalAlign::Top},
                                                       {"Middle", VerticalAlign::Middle},
                                                       {"Bottom", VerticalAlign::Bottom}});
    Registry::AddEnum<Camera::CameraClearFlags>("CameraClearFlags", {{"Color", Camera::CameraClearFlags::Color},
                                                                     {"Nothing", Camera::CameraClearFlags::Nothing}});
    Registry::AddStruct<TextStyle>("TextStyle");
    PLAYHOUSE_REGISTER_COMPONENT(SpriteRenderer);
    PLAYHOUSE_REGISTER_COMPONENT(SpriteMask);
    PLAYHOUSE_REGISTER_COMPONENT(TextRenderer);
    Registry::Add<Camera>("Camera", [](ClassBuilder<Camera>& c) {
        c.Field("OrthographicSize", &Camera::OrthographicSize)
            .Field("BackgroundColor", &Camera::BackgroundColor)
            .Field("ClearFlags", &Camera::ClearFlags)
            .Field("CullingMask", &Camera::CullingMask)
            .Field("Depth", &Camera::Depth);
    });
}

}  // namespace engine
