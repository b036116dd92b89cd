#pragma once
#include <functional>

namespace PellimarSDK {

// The mobile ads SDK's start: initialise once, hear back when it is ready.
class IMobileAds {
public:
    virtual ~IMobileAds() = default;
    // onInitComplete runs on the main thread once the SDK is ready.
    virtual void Initialize(std::function<void()> onInitComplete) = 0;
};

}  // namespace PellimarSDK
