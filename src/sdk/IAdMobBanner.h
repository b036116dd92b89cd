#pragma once
#include "sdk/BannerType.h"

namespace PellimarSDK {

// The collapsible-capable single banner.
class IAdMobBanner {
public:
    virtual ~IAdMobBanner() = default;
    virtual void LoadAd(BANNER_TYPE type) = 0;
};

}  // namespace PellimarSDK
