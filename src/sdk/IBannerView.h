#pragma once
#include <functional>
#include <map>
#include <string>

#include "sdk/AdTypes.h"

namespace PellimarSDK {

enum class BANNER_POSITION : int { TOP = 0, BOTTOM = 1 };

// How a refreshing banner view rotates its ads: it keeps BufferSize ads loaded and replaces
// the one on screen after the refresh period of that ad's source (PerSource by ad source id,
// else DefaultSeconds). A period of 0 or less means the ad on screen is never replaced.
struct BannerRefresh {
    int BufferSize = 1;
    int DefaultSeconds = 0;
    std::map<std::string, int> PerSource;
};

// A banner of the ad SDK: loaded with a request, shown or hidden, destroyed. Each load
// that fills raises OnBannerAdLoaded (and, while shown, an impression); events arrive on
// the main thread.
class IBannerView {
public:
    struct Events {
        std::function<void()> OnBannerAdLoaded;
        std::function<void(const AdError&)> OnBannerAdLoadFailed;
        std::function<void(const AdValue&)> OnAdPaid;
        std::function<void()> OnAdClicked;
        std::function<void()> OnAdImpressionRecorded;
    };

    virtual ~IBannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool IsShown() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
    virtual void SetEvents(Events events) = 0;
};

}  // namespace PellimarSDK
