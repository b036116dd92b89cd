/*
 * Passes a colour on to the preview image; while no preview is set, SetColor does nothing.
 */
#include "dolls/dressup/ButtonColorHair.h"

#include "engine/content/Registry.h"

void ButtonColorHair::SetColor(engine::Color color) {
    if (engine::Image* preview = _colorPreview.Get()) preview->SetColor(color);
}

void ButtonColorHair::Describe(engine::ClassBuilder<ButtonColorHair>& c) {
    c.Field("_colorPreview", &ButtonColorHair::_colorPreview);
}
