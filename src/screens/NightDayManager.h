#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class SkeletonAnimation;
}  // namespace engine

// The castle map's day and night: every castle skeleton loops "day" or "night" after the
// stored UserData::IsNight, and a switch plays "comeday" / "comenight" for SWITCH_SECONDS
// before the new look loops and the flag is stored. The castle locked behind a rewarded ad
// (skeleton _lockedSkeleton, castle 6) uses the "ads_" animations while it is locked. A
// switch is locked until its change has happened, so quick taps cannot split the stored
// flag from the look.
class NightDayManager : public engine::ComponentT<NightDayManager> {
public:
    static constexpr float SWITCH_SECONDS = 1.5f;
    static constexpr int LOCKED_SKELETON = 10;
    static constexpr const char* ADS_PREFIX = "ads_";
    static constexpr const char* TIME_CHANGE_EVENT = "Time_Change_use";

    void SetStateWhenStart();
    // Starts a switch; false (nothing happens) while one is still running.
    bool SetNightOrDay();
    bool IsSwitching() const { return _isSwitching; }
    // The animation a skeleton shows now ("" when out of range or not set).
    std::string AnimationOf(size_t index) const;
    size_t SkeletonCount() const { return _skeletons.size(); }
    int LockedSkeleton() const { return _lockedSkeleton; }

    void Start() override;
    void OnDisable() override;

    static void Describe(engine::ClassBuilder<NightDayManager>& c);

private:
    // Plays `name` on every skeleton ("ads_" + name on the locked castle while it is locked).
    void PlayAll(const std::string& name, bool loop);
    void SetState();

    std::vector<engine::Ref<engine::SkeletonAnimation>> _skeletons;
    int _lockedSkeleton = LOCKED_SKELETON;
    bool _isSwitching = false;  // a switch runs; the stored flag changes at its end
    bool _wasNight = false;     // the state the running switch started from
};
