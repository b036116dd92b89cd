/*
 * Passes a tap on one star to the rating popup as that star's index, and swaps its picture when
 * told whether it is lit.
 */
#include "screens/Star.h"

#include "engine/content/Registry.h"
#include "engine/ui/Image.h"
#include "screens/Rating.h"

void Star::Describe(engine::ClassBuilder<Star>& c) {
    c.Field("_listStarSprite", &Star::_listStarSprite)
        .Field("_icon", &Star::_icon)
        .Field("_starIndex", &Star::_starIndex)
        .Method("OnClickStar", &Star::OnClickStar);
}

void Star::OnClickStar() {
    if (Rating* popup = _ratingPopup.Get()) popup->SetStar(_starIndex);
}

void Star::ChangeState(bool isLight) {
    _isLit = isLight;
    // If the list is too short for this face the old picture stays, though _isLit has already
    // changed.
    const size_t face = isLight ? 1 : 0;
    if (engine::Image* icon = _icon.Get(); icon && face < _listStarSprite.size()) icon->SetSprite(_listStarSprite[face]);
}
