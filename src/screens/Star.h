#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class Image;
}  // namespace engine
class Rating;

// One star of the rating popup (1 to 5): a tap rates with its index.
class Star : public engine::ComponentT<Star> {
public:
    void OnClickStar();
    void ChangeState(bool isLight);
    int GetStarIndex() const { return _starIndex; }
    void SetRatingPopup(Rating* popup) { _ratingPopup = popup; }
    bool IsLit() const { return _isLit; }

    static void Describe(engine::ClassBuilder<Star>& c);

private:
    std::vector<engine::SpritePtr> _listStarSprite;  // [0] unlit, [1] lit
    engine::Ref<engine::Image> _icon;
    engine::Ref<Rating> _ratingPopup;
    int _starIndex = 1;
    bool _isLit = false;
};
