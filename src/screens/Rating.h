#pragma once
#include <string>
#include <vector>

#include "ui/Popup.h"

namespace engine {
template <class T> class ClassBuilder;
}
class Star;

// The rating request: tapping star k lights stars 1..k and closes; five stars lead to the
// game's store page, which only a grown-up may open (the parental gate comes first).
class Rating : public engine::ComponentT<Rating, Popup> {
public:
    static constexpr int TOP_STARS = 5;

    void SetStar(int index);
    void OnClickClose();
    void OnBackKey() override { OnClickClose(); }
    const std::string& StoreLink() const { return _storeLink; }

    void Awake() override;

    static void Describe(engine::ClassBuilder<Rating>& c);

private:
    std::vector<engine::Ref<Star>> _listStars;
    std::string _storeLink;  // the game's store page (a setting of the build)
};
