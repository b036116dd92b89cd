/*
 * Makes the painting components and their two enumerations known to the engine's registry by name,
 * in one call.
 */
#include "painting/PaintingComponents.h"

#include "core/Configs.h"
#include "engine/content/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "painting/ColorPreview.h"
#include "painting/DrawDress.h"
#include "painting/DrawManager.h"
#include "painting/DressDrawable.h"
#include "painting/TabToolDraw.h"

void RegisterPaintingComponents() {
    using T = Configs::TypeTool;
    // Each text name is paired with its value by hand, so a new enumerator needs its own entry
    // here.
    engine::Registry::AddEnum<T>("TypeTool", {{"Spray", T::Spray}, {"Roller", T::Roller}, {"Gun", T::Gun}, {"Erase", T::Erase}});
    using L = Configs::LOCK_TYPE;
    engine::Registry::AddEnum<L>("LOCK_TYPE", {{"NONE", L::NONE}, {"ADS", L::ADS}, {"BONUS", L::BONUS}});
    // The engine headers included above define classes such as Camera and Image, which the
    // component headers only forward-declare although their Describe fields refer to them.
    PLAYHOUSE_REGISTER_COMPONENT(DrawManager);
    PLAYHOUSE_REGISTER_COMPONENT(DressDrawable);
    PLAYHOUSE_REGISTER_COMPONENT(DrawDress);
    PLAYHOUSE_REGISTER_COMPONENT(TabToolDraw);
    PLAYHOUSE_REGISTER_COMPONENT(ColorPreview);
}
