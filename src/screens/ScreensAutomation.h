#pragma once

// The screens' members of the driver's dump: "screens" (names in drawing order with their
// state), "popups" (names in order with their state), "loading" (the start-up bar's fill,
// IsLoadDone, whether the in-game loading screen is up), "map" (castles with index, locked,
// current animation; the scroll position) and "dayNight". Registered once; each member
// reads whatever is live when the dump is taken.
class ScreensAutomation {
public:
    static void Install();
};
