#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Signal.h"
#include "sdk/AdTypes.h"
#include "sdk/IMediationManager.h"
#include "sdk/PL_Singleton.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace PellimarSDK {

class Banner;
class Interstitials;
class Rewarded;

// The game's single entry to full-screen ads: the interstitial and rewarded slots (components
// on its object, loaded through their waterfalls), the standard banner, the revenue report of
// every paid impression and the per-network banner refresh table. Kept across scene loads;
// installed as the mediation of PellimarSDK::AdStack while it exists. A request while an ad
// is showing (or its splash or countdown runs) is ignored: never two shows, never two rewards.
class MediationManager : public PL_Singleton<MediationManager>, public IMediationManager {
public:
    bool _isDebug = false;
    // The waterfalls, highest tier first, and the banner units (content data).
    std::vector<std::string> INTERSTITIAL_ANDROID_ID, INTERSTITIAL_IOS_ID, REWARDED_ANDROID_ID, REWARDED_IOS_ID;
    std::string BANNER_ANDROID_ID, BANNER_IOS_ID, MREC_ANDROID_ID, MREC_IOS_ID;

    // This game runs where Android ids apply.
    const std::vector<std::string>& INTERSTITIAL_ID() const { return INTERSTITIAL_ANDROID_ID; }
    const std::vector<std::string>& REWARDED_ID() const { return REWARDED_ANDROID_ID; }
    const std::string& BANNER_ID() const { return BANNER_ANDROID_ID; }
    const std::string& MREC_ID() const { return MREC_ANDROID_ID; }

    // Set when a rewarded ad is shown or any ad is clicked; read and cleared by the app-open resume check.
    static inline bool IsSkipResumeAds = false;
    static inline engine::Signal<bool> onAdsStateChange;

    // IMediationManager
    void InitializeMediation() override;
    void ShowBanner(bool isEnable) override;
    void ShowInterstitials(bool isResume, Callback callBack) override;
    void ShowRewarded(Callback callBack) override;
    bool CanShowAdsInter() const override;
    bool IsInterReady() const override;
    bool IsRewardedReady() const override;
    bool IsShowingAds() const override { return _isShowingAds; }

    void InitAdsFormat();
    // Creates the standard banner (once).
    void InitBanner();
    void ToggleIsShowingAds(bool isShowing);
    void LogAdRevenue(const AdValue& adValue, const ResponseInfo& responseInfo, const std::string& adFormat);
    // Ad source id -> seconds, from "Adsource_Refresh_Rate_In_Second".
    std::map<std::string, int> GetAdSourceRefreshRatesInSeconds() const;
    // The parser on its own: unknown networks are skipped; unparsable text gives an empty map.
    static std::map<std::string, int> ParseAdSourceRefreshRates(const std::string& json);
    // The toast path of the ad layer (the screens' toast, else the toast service).
    void ShowToast(const std::string& message);

    Interstitials* InterAd() const;
    Rewarded* RewardAd() const;
    Banner* BannerAd() const;
    bool IsInitialized() const { return _initialized; }
    nlohmann::ordered_json Dump() const;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<MediationManager>& c);

private:
    bool _isShowingAds = false;  // from the moment a show is decided until the ad closes or fails
    bool _initialized = false;   // InitializeMediation ran (consent allows ads)
    bool _bannerWanted = false;  // InitBanner came before consent: the banner is made once it is settled
};

}  // namespace PellimarSDK
