/*
 * Tints one image with one of two fixed colours; an empty reference is skipped.
 */
#include "dolls/dressup/ColorHair.h"

#include "engine/content/Registry.h"

void ColorHair::SetColorBlue(bool isBlue) {
    if (engine::Image* img = _img.Get()) img->SetColor(isBlue ? BLUE : BROWN);
}

void ColorHair::Describe(engine::ClassBuilder<ColorHair>& c) {
    c.Field("_img", &ColorHair::_img);
}
