/*
 * Fills the engine's content registry in one call, pairing string names with C++ enums, a struct
 * and component classes; the function is inline so that several test sources can include this
 * header without duplicate definitions.
 */
#pragma once
#include "engine/content/Registry.h"
#include "engine/render/AnimatorComponents.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/WidgetComponents.h"

// The engine classes the widget templates use, registered under their template names
// (the interface engine has no registration function of its own yet), then the widgets.
inline void RegisterWidgetTemplateClasses() {
    engine::RegisterAnimationComponents();  // sprite paths
    // The strings are separate from the C++ identifiers, so renaming an enumerator leaves the
    // template name as it was.
    engine::Registry::AddEnum<engine::HorizontalAlign>("HorizontalAlign", {{"Left", engine::HorizontalAlign::Left},
                                                                           {"Center", engine::HorizontalAlign::Center},
                                                                           {"Right", engine::HorizontalAlign::Right}});
    // The vertical middle is "Middle", not "Center": "Center" has an entry only in HorizontalAlign
    // above.
    engine::Registry::AddEnum<engine::VerticalAlign>("VerticalAlign", {{"Top", engine::VerticalAlign::Top},
                                                                       {"Middle", engine::VerticalAlign::Middle},
                                                                       {"Bottom", engine::VerticalAlign::Bottom}});
    // Uses AddStruct, unlike the classes below, which go through Add.
    engine::Registry::AddStruct<engine::TextStyle>("TextStyle");
    engine::Registry::Add<engine::RectTransform>("RectTransform");
    engine::Registry::Add<engine::AlphaGroup>("AlphaGroup");
    engine::Registry::Add<engine::Graphic>("Graphic");
    engine::Registry::Add<engine::Image>("Image");
    engine::Registry::Add<engine::Text>("Text");
    // Runs last, so the engine names above are already registered when the widgets are added.
    RegisterWidgetComponents();
}
