#pragma once

namespace PellimarSDK {

// The mediation layer: the only way to full-screen ads and the standard banner.
class IMediationManager {
public:
    virtual ~IMediationManager() = default;
    // Sets up the ad slots once consent is settled; never lets an error escape.
    virtual void InitializeMediation() = 0;
    // Shows or hides the standard (refreshing) banner.
    virtual void ShowBanner(bool isEnable) = 0;
};

}  // namespace PellimarSDK
