#pragma once
#include <functional>

namespace PellimarSDK {

// The consent step before any ad is requested.
class IUMPManager {
public:
    virtual ~IUMPManager() = default;
    // Settles consent, then runs callback when ads may be requested (on the main thread).
    // pauseFunc / resumeFunc, when given, run as the game is paused for the form and resumed.
    virtual void InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
                         std::function<void()> resumeFunc) = 0;
};

}  // namespace PellimarSDK
