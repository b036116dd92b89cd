#pragma once

// What the app-level manager asks of the start-up loading screen: finish at once
// (an app-open ad has taken over the screen). The loading screen component implements it.
class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    virtual void ForceDoneLoad() = 0;
};
