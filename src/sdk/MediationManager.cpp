/*
 * Routes the game's ad requests to slot components on one object and holds the showing flag that
 * keeps full-screen ads from overlapping. Awake installs the object in AdStack;
 * InitializeMediation, run once consent is settled, then creates the slots, starts their
 * waterfalls and builds a banner that was asked for earlier. Interstitial requests go straight to
 * their slot or through the countdown panel, and that slot reports back through ToggleIsShowingAds
 * and LogAdRevenue. The per-network banner refresh table is parsed from a stored setting.
 */
#include "sdk/MediationManager.h"

#include <fmt/format.h>

#include "engine/content/Registry.h"
#include "sdk/AdMobBanner.h"
#include "sdk/AdRevenue.h"
#include "sdk/AdStack.h"
#include "sdk/Banner.h"
#include "sdk/Interstitials.h"
#include "sdk/PL_Data.h"
#include "sdk/PL_Utils.h"
#include "sdk/Rewarded.h"
#include "ui/ToastService.h"

namespace PellimarSDK {

namespace {
// The networks the refresh table may name, with their public ad source ids.
const std::map<std::string, std::string>& AdSourceIds() {
    // Lookup is by exact spelling, so Inmobi and InMobi are both listed; Meta and Facebook also
    // share one id.
    static const std::map<std::string, std::string> ids = {
        {"PubMatic", "3841544486172445473"},   {"LINE", "3025503711505004547"},
        {"Smaato", "3362360112145450544"},     {"Inmobi", "7681903010231960328"},
        {"InMobi", "7681903010231960328"},     {"Mintegral", "1357746574408896200"},
        {"Maio", "7505118203095108657"},       {"Tencent", "7007906637038700218"},
        {"Chartboost", "2873236629771172317"}, {"Verve", "5013176581647059185"},
        {"Pangle", "4069896914521993236"},     {"Vungle", "1953547073528090325"},
        {"Applovin", "1063618907739174004"},   {"Meta", "10568273599589928883"},
        {"Facebook", "10568273599589928883"},  {"Ironsource", "6925240245545091930"},
        {"Google", "5450213213286189855"},     {"DT_Exchange", "2179455223494392917"},
        {"Unity", "4970775877303683148"},
    };
    return ids;
}
}  // namespace

void MediationManager::Describe(engine::ClassBuilder<MediationManager>& c) {
    c.Field("_isDebug", &MediationManager::_isDebug)
        .Field("INTERSTITIAL_ANDROID_ID", &MediationManager::INTERSTITIAL_ANDROID_ID)
        .Field("INTERSTITIAL_IOS_ID", &MediationManager::INTERSTITIAL_IOS_ID)
        .Field("REWARDED_ANDROID_ID", &MediationManager::REWARDED_ANDROID_ID)
        .Field("REWARDED_IOS_ID", &MediationManager::REWARDED_IOS_ID)
        .Field("BANNER_ANDROID_ID", &MediationManager::BANNER_ANDROID_ID)
        .Field("BANNER_IOS_ID", &MediationManager::BANNER_IOS_ID)
        .Field("MREC_ANDROID_ID", &MediationManager::MREC_ANDROID_ID)
        .Field("MREC_IOS_ID", &MediationManager::MREC_IOS_ID);
}

void MediationManager::Awake() {
    PL_Singleton<MediationManager>::Awake();
    // A duplicate stops here, so it neither replaces the installed mediation nor keeps its root
    // across scene loads.
    if (Instance() != this) return;
    if (engine::World* w = engine::World::Current(); w && NodePtr()) w->DontDestroyOnLoad(GetNode().Root());
    AdStack::SetMediation(this);
    // Static, so that a manager created later does not add the reset hook a second time.
    static bool registered = false;
    if (!registered) {
        registered = true;
        SingletonRegistry::Add([] {
            IsSkipResumeAds = false;
            onAdsStateChange.Clear();
        });
    }
}

void MediationManager::OnDestroy() {
    AdStack::Uninstall(static_cast<IMediationManager*>(this));
    PL_Singleton<MediationManager>::OnDestroy();
}

// The slots are looked up on each call, not cached. The result is null without a node or before
// the component has been added, so callers must be ready for null.
Interstitials* MediationManager::InterAd() const { return NodePtr() ? GetNode().GetComponent<Interstitials>() : nullptr; }
Rewarded* MediationManager::RewardAd() const { return NodePtr() ? GetNode().GetComponent<Rewarded>() : nullptr; }
Banner* MediationManager::BannerAd() const { return NodePtr() ? GetNode().GetComponent<Banner>() : nullptr; }

void MediationManager::InitializeMediation() {
    try {
        if (_isDebug) PL_Utils::Log("Initializing the ad mediation");
        if (IMobileAds* ads = AdStack::MobileAds()) ads->ResetRequestConfiguration();
        // Must be set before InitBanner runs below, or the banner would go back to waiting. It
        // stays true if a later step throws.
        _initialized = true;
        InitAdsFormat();
        if (_bannerWanted) {
            _bannerWanted = false;
            InitBanner();
        }
        if (AdMobBanner* collapsible = AdMobBanner::IfExists()) collapsible->OnAdsAllowed();
    } catch (const std::exception& e) {
        PL_Utils::Log(std::string("mediation set-up failed: ") + e.what(), PL_Utils::LogType::Error);
    }
}

void MediationManager::InitAdsFormat() {
    Interstitials* inter = InterAd();
    // Existing components are reused, so a second call adds no second slot.
    if (!inter) inter = GetNode().AddComponent<Interstitials>();
    Rewarded* reward = RewardAd();
    if (!reward) reward = GetNode().AddComponent<Rewarded>();
    inter->InitializeInterstitialAds(INTERSTITIAL_ID());
    reward->InitializeRewardedAds(REWARDED_ID());
    PL_Utils::Log("---------------Init Ads Format");
}

void MediationManager::InitBanner() {
    if (!_initialized) {
        // Nothing is requested before consent allows it; the banner follows once it does.
        PL_Utils::Log("standard banner waits for consent");
        _bannerWanted = true;
        return;
    }
    Banner* banner = BannerAd();
    if (!banner) banner = GetNode().AddComponent<Banner>();
    banner->CreateBannerView(BANNER_POSITION::BOTTOM, BANNER_ID());
}

void MediationManager::ShowBanner(bool isEnable) {
    if (Banner* banner = BannerAd()) banner->ShowBanner(isEnable);
}

void MediationManager::ShowInterstitials(bool isResume, Callback callBack) {
    Interstitials* inter = InterAd();
    auto no = [&] {
        if (callBack) callBack(false);
    };
    if (!inter || !PL_Data::GetBoolData("enable_inter")) return no();
    if (_isShowingAds) return no();
    IAdScreens* screens = AdStack::Screens();
    // A resume request, a switched-off countdown or absent screens lead to the slot directly,
    // which makes its own checks and starts a load when it holds no ad.
    if (isResume || !PL_Data::GetBoolData("ads_inter_countdown") || !screens) {
        inter->ShowInterstitial(std::move(callBack));
        return;
    }
    // Tested before the panel opens, so the player does not sit through a countdown with no ad
    // behind it.
    if (!CanShowAdsInter() || screens->IsAdsBreakShowing()) return no();
    engine::Ref<Interstitials> ref(inter);
    screens->ShowAdsBreak([ref, callBack] {
        // The slot repeats its checks when the countdown ends, since the ad or the setting may
        // have changed meanwhile; the Ref covers a slot destroyed in between.
        if (ref) ref->ShowInterstitial(callBack);
        else if (callBack) callBack(false);
    });
}

void MediationManager::ShowRewarded(Callback callBack) {
    // A refusal while busy is only logged: callBack does not run and no toast appears.
    if (_isShowingAds) {
        PL_Utils::Log("rewarded ad asked for while an ad is showing; ignored");
        return;
    }
    Rewarded* reward = RewardAd();
    if (reward && reward->IsReady()) {
        reward->ShowRewarded(std::move(callBack), nullptr);
        // A rewarded ad during the countdown drops the interstitial waiting behind it.
        if (IAdScreens* screens = AdStack::Screens(); screens && screens->IsAdsBreakShowing()) screens->StopAdsBreak();
        return;
    }
    ShowToast("Ad is not available");
}

bool MediationManager::IsInterReady() const {
    const Interstitials* inter = InterAd();
    return inter && inter->IsReady();
}

bool MediationManager::CanShowAdsInter() const {
    const Interstitials* inter = InterAd();
    // Adds the interval to IsInterReady: an ad loaded 10 seconds after the last close is ready,
    // yet this stays false while ads_interval is 30.
    return inter && inter->IsReady() && inter->IsEnoughTime();
}

bool MediationManager::IsRewardedReady() const {
    const Rewarded* reward = RewardAd();
    return reward && reward->IsAvailable();
}

void MediationManager::ToggleIsShowingAds(bool isShowing) {
    // Repeated values stop here, so listeners hear only real changes. The flag is stored before
    // Emit, so a listener that asks IsShowingAds gets the new state.
    if (_isShowingAds == isShowing) return;
    _isShowingAds = isShowing;
    onAdsStateChange.Emit(isShowing);
}

void MediationManager::ShowToast(const std::string& message) {
    if (IAdScreens* screens = AdStack::Screens()) return screens->ShowToast(message);
    if (ToastService* toasts = ToastService::Instance()) toasts->ShowToast(message);
}

void MediationManager::LogAdRevenue(const AdValue& adValue, const ResponseInfo& responseInfo,
                                    const std::string& adFormat) {
    AdRevenue::Report(adValue, responseInfo, adFormat);
}

std::map<std::string, int> MediationManager::ParseAdSourceRefreshRates(const std::string& text) {
    std::map<std::string, int> out;
    if (text.empty()) return out;
    // With exceptions turned off, bad text yields a discarded value, which the next test catches.
    // There, contains must come before the lookup of items, because looking up a missing key in a
    // const object is undefined.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("items") || !json["items"].is_array()) {
        PL_Utils::Log("Adsource_Refresh_Rate_In_Second cannot be read; no per-network refresh", PL_Utils::LogType::Warning);
        return out;
    }
    const auto& ids = AdSourceIds();
    for (const auto& item : json["items"]) {
        // A faulty entry is skipped and the rest still count. refreshTime must be a JSON integer:
        // 30 is taken, while 30.5 and "30" are not.
        if (!item.is_object() || !item.contains("network") || !item["network"].is_string() ||
            !item.contains("refreshTime") || !item["refreshTime"].is_number_integer())
            continue;
        auto it = ids.find(item["network"].get<std::string>());
        if (it == ids.end()) continue;
        // Meta at 30 followed by Facebook at 45 leaves one entry, 10568273599589928883 with 45.
        // Zero and negative periods are stored as they come.
        out[it->second] = item["refreshTime"].get<int>();  // a later entry for the same id wins
    }
    return out;
}

std::map<std::string, int> MediationManager::GetAdSourceRefreshRatesInSeconds() const {
    // A missing setting becomes empty text, which gives an empty map without the warning.
    return ParseAdSourceRefreshRates(PL_Data::GetStringData("Adsource_Refresh_Rate_In_Second").value_or(""));
}

nlohmann::ordered_json MediationManager::Dump() const {
    nlohmann::ordered_json out;
    out["initialized"] = _initialized;
    out["isShowingAds"] = _isShowingAds;
    out["isSkipResumeAds"] = IsSkipResumeAds;
    if (const Interstitials* inter = InterAd()) {
        // The slot's own dump is stored first, because the two timing values are then added into
        // that object.
        out["interstitial"] = inter->Dump();
        out["interstitial"]["lastShownRealTime"] = inter->LastShownTime();
        out["interstitial"]["enoughTime"] = inter->IsEnoughTime();
    } else {
        out["interstitial"] = nullptr;
    }
    out["rewarded"] = RewardAd() ? RewardAd()->Dump() : nlohmann::ordered_json(nullptr);
    out["banner"] = BannerAd() ? BannerAd()->Dump() : nlohmann::ordered_json(nullptr);
    return out;
}

}  // namespace PellimarSDK
