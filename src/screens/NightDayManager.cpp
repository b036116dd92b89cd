/*
 * Switches the castle skeletons between day and night in two phases. SetNightOrDay records the
 * starting state, plays a one-shot transition and schedules SetState, which starts the new loop,
 * stores the flag and releases the lock. PlayAll serves both phases and the initial look, so the
 * choice of locked-castle animation is made in one place.
 */
#include "screens/NightDayManager.h"

#include "core/UserData.h"
#include "engine/content/Registry.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/time/DelayedCalls.h"
#include "sdk/SDKManager.h"

void NightDayManager::Describe(engine::ClassBuilder<NightDayManager>& c) {
    c.Field("_skeletons", &NightDayManager::_skeletons).Field("_lockedSkeleton", &NightDayManager::_lockedSkeleton);
}

void NightDayManager::Start() { SetStateWhenStart(); }

void NightDayManager::PlayAll(const std::string& name, bool loop) {
    const bool locked = !UserData::IsOpenCastle07();
    for (size_t i = 0; i < _skeletons.size(); ++i) {
        engine::SkeletonAnimation* skeleton = _skeletons[i].Get();
        if (!skeleton) continue;
        // The lock is read again on each PlayAll, so an unlock shows from the next call on. With
        // index 10 locked, "comenight" becomes "ads_comenight" for that skeleton alone.
        const bool ads = locked && static_cast<int>(i) == _lockedSkeleton;
        skeleton->SetAnimation(0, ads ? ADS_PREFIX + name : name, loop);
    }
}

void NightDayManager::SetStateWhenStart() { PlayAll(UserData::IsNight() ? "night" : "day", true); }

bool NightDayManager::SetNightOrDay() {
    if (_isSwitching) return false;
    _isSwitching = true;
    _wasNight = UserData::IsNight();
    PlayAll(_wasNight ? "comeday" : "comenight", false);
    PellimarSDK::SDKManager::AddTrackingEvent(TIME_CHANGE_EVENT);
    engine::Invoke(this, SWITCH_SECONDS, [this] { SetState(); }, true);
    return true;
}

void NightDayManager::SetState() {
    PlayAll(_wasNight ? "day" : "night", true);
    UserData::SetIsNight(!_wasNight);
    _isSwitching = false;
}

void NightDayManager::OnDisable() {
    // The map going away mid-switch: the change still happens, so flag and look agree next time.
    if (!_isSwitching) return;
    // The pending SetState must go, because the lines below finish its work without touching the
    // skeletons.
    engine::CancelInvoke(this);
    UserData::SetIsNight(!_wasNight);
    _isSwitching = false;
}

std::string NightDayManager::AnimationOf(size_t index) const {
    if (index >= _skeletons.size()) return "";
    engine::SkeletonAnimation* skeleton = _skeletons[index].Get();
    return skeleton ? skeleton->CurrentAnimationName(0) : "";
}
