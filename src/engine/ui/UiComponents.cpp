/*
 * Fills the registry with what it needs to know the interface by name: first the render types,
 * then the enums, then the component classes. Component fields come from each class's own
 * Describe, so a new field is added there, while a new component or enum value needs an entry
 * here.
 */
#include "engine/ui/UiComponents.h"

#include "engine/content/Registry.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents() {
    // Runs first because Text describes a field of type TextStyle, which comes from the render
    // registration.
    RegisterRenderComponents();
    // Each string is the name its enumerator is known by in the registry. An enumerator added to
    // one of these enums has no name there until it is listed here as well.
    Registry::AddEnum<Canvas::RenderMode>("RenderMode", {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                                                         {"WorldSpace", Canvas::RenderMode::WorldSpace}});
    Registry::AddEnum<CanvasScaler::ScaleMode>(
        "ScaleMode", {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                      {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
    Registry::AddEnum<Image::ImageType>("ImageType", {{"Simple", Image::ImageType::Simple},
                                                      {"Filled", Image::ImageType::Filled}});
    Registry::AddEnum<Image::FillMethod>("FillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                        {"Vertical", Image::FillMethod::Vertical},
                                                        {"Radial360", Image::FillMethod::Radial360}});
    Registry::AddEnum<ScrollList::MovementType>("MovementType", {{"Unrestricted", ScrollList::MovementType::Unrestricted},
                                                                 {"Elastic", ScrollList::MovementType::Elastic},
                                                                 {"Clamped", ScrollList::MovementType::Clamped}});
    PLAYHOUSE_REGISTER_COMPONENT(RectTransform);
    PLAYHOUSE_REGISTER_COMPONENT(CanvasScaler);
    PLAYHOUSE_REGISTER_COMPONENT(Canvas);
    PLAYHOUSE_REGISTER_COMPONENT(Graphic);
    PLAYHOUSE_REGISTER_COMPONENT(Image);
    PLAYHOUSE_REGISTER_COMPONENT(Text);
    PLAYHOUSE_REGISTER_COMPONENT(AlphaGroup);
    PLAYHOUSE_REGISTER_COMPONENT(RectMask);
    PLAYHOUSE_REGISTER_COMPONENT(ScrollList);
    // Registered by hand instead of through the macro, because Click is added on top of the
    // described fields. The lambda adapts it to a method taking a string argument, which it
    // ignores.
    Registry::Add<Button>("Button", [](ClassBuilder<Button>& c) {
        Button::Describe(c);
        c.Method("Click", [](Button& b, const std::string&) { b.Click(); });
    });
}

}  // namespace engine
