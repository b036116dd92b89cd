/*
 * Classifies the screen once at start and passes the result to the game data, if it exists, and to
 * the canvas scaler.
 */
#include "ui/UIScaler.h"

#include <spdlog/spdlog.h>

#include "core/GameManagerData.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"

void UIScaler::Start() {
    // 1200x2000 is a tablet (20000 <= 20400); 1080x1920 is a phone (19200 > 18360).
    const bool tablet = IsTabletScreen(engine::Screen::Width(), engine::Screen::Height());
    if (auto* gm = GameManagerData::Instance()) gm->IsTablet = tablet;
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) {
        scaler->MatchWidthOrHeight = tablet ? 1.0f : 0.0f;
    } else {
        spdlog::warn("UIScaler: no canvas scaler on '{}'", GetNode().Name());
    }
    spdlog::info("UIScaler: {}x{} is a {}", engine::Screen::Width(), engine::Screen::Height(), tablet ? "tablet" : "phone");
}
