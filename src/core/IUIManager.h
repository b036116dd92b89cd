#pragma once
#include <functional>
#include <string>

namespace engine {
class Node;
}

// What the game asks of the screen navigator (UIManager, which lives above the room and
// the dolls). Screens, popups, props and the ad layer below it reach it through Current(),
// which is null while no navigator exists (tests, the title scene before the game scene):
// callers treat that as "no screens" and carry on.
class IUIManager {
public:
    using Callback = std::function<void()>;
    using Result = std::function<void(bool)>;

    virtual ~IUIManager() = default;
    // The live navigator, or null. The one way to reach it.
    static IUIManager* Current() { return _current; }

    // Screens. Every change of screen goes through the loading screen: `callback` runs
    // 0.5 s of real time after it shows, and the loading screen goes by itself after 1 s.
    virtual void ShowLoading(Callback callback) = 0;
    virtual void ShowSelectLevel(bool isShowDaily) = 0;
    virtual void ShowGamePlay() = 0;
    virtual void BackToGamePlay() = 0;
    virtual void BackToSelectRoom() = 0;
    // id -1 is the free dress-up; any other id dresses that doll.
    virtual void ShowDressUp(int id) = 0;
    virtual void ShowDrawDress() = 0;
    virtual void ShowUIDrawDress() = 0;

    // Popups.
    virtual void ShowRating() = 0;
    virtual void ShowDailyReward() = 0;
    virtual void ShowSettingPopup() = 0;
    virtual void ShowNextCastle() = 0;
    // Asks for a rewarded ad (through the unlock offer when "enable_reward_dialog" is on);
    // `callback(true)` only for a watched ad.
    virtual void ShowUnlockItem(Result callback) = 0;
    // A popup is open: screens, the map and the camera's scrolling ignore taps meanwhile.
    virtual bool IsShowPopup() const = 0;
    virtual void SetShowPopup(bool isShow) = 0;

    // Small shared services.
    virtual void ShowToast(const std::string& message) = 0;
    virtual void ShowBlinkEffect(engine::Node* parent) = 0;
    virtual void DelayShowSplash(Callback callback) = 0;
    virtual void ActiveSplash(bool isActive) = 0;
    virtual void SetUpLayerUI(int layer) = 0;
    // Orthographic half-height that fits the room's width to the screen.
    virtual float SizeCamera() const = 0;

protected:
    static void Install(IUIManager* navigator) { _current = navigator; }
    static void Uninstall(const IUIManager* navigator) {
        if (_current == navigator) _current = nullptr;
    }

private:
    static inline IUIManager* _current = nullptr;
};
