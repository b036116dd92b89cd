#pragma once
#include "engine/scene/Component.h"

// Decides on its first frame whether the device counts as a tablet (screen height / width
// at most 1.7, from the window's canvas size), tells GameManagerData, and makes the canvas
// scaler on its node match height on tablets and width on phones.
class UIScaler : public engine::ComponentT<UIScaler> {
public:
    // 17:10 written as whole numbers so the boundary is exact.
    static bool IsTabletScreen(int width, int height) {
        return width > 0 && static_cast<long long>(height) * 10 <= static_cast<long long>(width) * 17;
    }

    void Start() override;
};
