#pragma once
#include <functional>

#include "ui/Popup.h"

namespace engine {
template <class T> class ClassBuilder;
}

// The offer shown before a rewarded ad (when "enable_reward_dialog" is on): unlock asks for
// the ad with the stored callback and closes; close just closes (the callback is dropped,
// what was locked stays locked).
class UnlockItemView : public engine::ComponentT<UnlockItemView, Popup> {
public:
    void SetInfo(std::function<void(bool)> callback);
    void OnClickUnlock();
    void OnClose();
    void OnBackKey() override { OnClose(); }

    static void Describe(engine::ClassBuilder<UnlockItemView>& c);

private:
    std::function<void(bool)> _callback;
};
