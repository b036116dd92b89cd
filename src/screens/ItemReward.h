#pragma once
#include <string>
#include <vector>

#include "core/Configs.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class Image;
}  // namespace engine

// One thing a day of the calendar gives: the unlock key of its asset name, and (for a
// dress-up catalogue item) the catalogue and item id whose unlock list takes it.
struct RewardItem {
    std::string Name;
    std::string Catalog;
    int Id = -1;
};

// One day of the daily reward calendar: highlighted while claimable, ticked once claimed.
class ItemReward : public engine::ComponentT<ItemReward> {
public:
    using STATE = Configs::DAILY_BONUS_STATE;
    static constexpr float BLINK_SECONDS = 0.75f;

    void SetState(STATE state);
    void ResetIcon();
    void SetDone();
    void SetSelected();
    STATE State() const { return _state; }
    int Index() const { return _index; }
    const std::vector<RewardItem>& ListReward() const { return _listReward; }

    static void Describe(engine::ClassBuilder<ItemReward>& c);

private:
    engine::Ref<engine::Image> _selected;
    engine::Ref<engine::Node> _icDone;
    int _index = 0;
    std::vector<RewardItem> _listReward;
    STATE _state = STATE::UNAVAILABLE;
};
