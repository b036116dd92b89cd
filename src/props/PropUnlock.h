#pragma once
#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "room/SingleHandler.h"

namespace engine {
class Node;
}

// The way a locked prop is opened: the player watches a rewarded ad, through the unlock
// popup or straight from the ad layer, and the prop opens for good.
//
// Two ways to the ad, each a request the screens install: ShowUnlockItem (the unlock offer)
// and ShowRewarded (straight to the rewarded ad). Each is handed a callback to call once
// with whether the reward was earned. A prop asking a way that is not installed takes the
// other; with neither it goes to the ad layer's rewarded ad itself (IMediationManager, which
// calls back only when the reward is earned); with no ad layer the request fails at once and
// nothing opens.
//
// On failure the toast "No Ads Available!" shows (unless the prop keeps quiet). On success (Grant): the unlocked-items
// counter goes up by 1, the games manager checks whether to offer the next castle, the
// prop's open key is stored as 1, the unlock sparkle plays at the prop and the analytics
// event is sent; then the prop's own `onOpened` runs.
class PropUnlock {
public:
    static constexpr const char* NO_ADS_TOAST = "No Ads Available!";

    using Done = std::function<void(bool)>;
    static inline SingleHandler<Done> ShowUnlockItem;
    static inline SingleHandler<Done> ShowRewarded;

    struct Request {
        std::string OpenKey;          // stored key that says the prop is open ("" = none)
        std::string EventName;        // analytics event on success ("" = none)
        engine::Node* EffectAt = nullptr;  // where the unlock sparkle plays
        bool ThroughPopup = true;     // false: straight to the rewarded ad
        bool ToastOnFailure = true;   // false: a failed ad passes without a word
    };

    // A popup is open: props that open the unlock path ignore presses meanwhile.
    static bool PopupShown();
    // True when the prop's open key reads 1.
    static bool IsOpen(const std::string& openKey);
    // Asks for the ad. `owner` guards the callback: if it is destroyed before the ad
    // answers, nothing more happens (the reward is not granted to a prop that is gone).
    static void Ask(const engine::Object* owner, Request request, std::function<void()> onOpened);
    // The success steps (also for a prop that opens by other means).
    static void Grant(const Request& request);
};
