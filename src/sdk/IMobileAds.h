#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/AdTypes.h"
#include "sdk/IBannerView.h"
#include "sdk/IFullScreenAd.h"

namespace PellimarSDK {

// The mobile ads SDK: start once, then load full-screen ads and create banners.
// Every completion runs on the main thread.
class IMobileAds {
public:
    using LoadCallback = std::function<void(std::shared_ptr<IFullScreenAd> ad, std::optional<AdError> error)>;

    virtual ~IMobileAds() = default;
    // onInitComplete runs on the main thread once the SDK is ready.
    virtual void Initialize(std::function<void()> onInitComplete) = 0;
    // A fresh default request configuration (what the mediation does before its first load).
    virtual void ResetRequestConfiguration() = 0;
    // Loads one ad of `format` (not BANNER) for the unit; `done` gets the ad or an error.
    virtual void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                      LoadCallback done) = 0;
    // A banner view for the unit at the top or bottom edge; nothing is requested until LoadAd.
    // With a refresh it is a refreshing view that rotates its ads on its own.
    virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, BANNER_POSITION position,
                                                          const BannerRefresh& refresh = {}) = 0;
};

}  // namespace PellimarSDK
