#pragma once
#include <string>
#include <vector>

#include "core/IUIManager.h"

// A screen navigator that records what the painting screen asks of it: the loading screen
// runs its follow-up at once, a rewarded ad answers `Reward`, toasts are kept in order.
class FakeNavigator : public IUIManager {
public:
    FakeNavigator() { Install(this); }
    ~FakeNavigator() override { Uninstall(this); }

    bool Reward = false;
    int UnlockRequests = 0;
    int GamePlayShown = 0;
    std::vector<int> DressUpShown;
    std::vector<std::string> Toasts;

    void ShowLoading(Callback callback) override {
        if (callback) callback();
    }
    void ShowSelectLevel(bool) override {}
    void ShowGamePlay() override { ++GamePlayShown; }
    void BackToGamePlay() override {}
    void BackToSelectRoom() override {}
    void ShowDressUp(int id) override { DressUpShown.push_back(id); }
    void ShowDrawDress() override {}
    void ShowUIDrawDress() override {}
    void ShowRating() override {}
    void ShowDailyReward() override {}
    void ShowSettingPopup() override {}
    void ShowNextCastle() override {}
    void ShowUnlockItem(Result callback) override {
        ++UnlockRequests;
        if (callback) callback(Reward);
    }
    bool IsShowPopup() const override { return false; }
    void SetShowPopup(bool) override {}
    void ShowToast(const std::string& message) override { Toasts.push_back(message); }
    void ShowBlinkEffect(engine::Node*) override {}
    void DelayShowSplash(Callback callback) override {
        if (callback) callback();
    }
    void ActiveSplash(bool) override {}
    void SetUpLayerUI(int) override {}
    float SizeCamera() const override { return 6; }
};
