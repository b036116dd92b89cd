#pragma once
#include "sdk/IAdMobBanner.h"
#include "sdk/IAdScreens.h"
#include "sdk/IConsentSdk.h"
#include "sdk/IAppOpenAdManager.h"
#include "sdk/IMediationManager.h"
#include "sdk/IMobileAds.h"
#include "sdk/IRemoteConfigService.h"
#include "sdk/IUMPManager.h"

namespace PellimarSDK {

// Where the game finds the ad pieces and the analytics / remote-config service. Each implementation installs itself while it
// exists (the local test-ad network and consent form of src/services today, the SDK
// layer's managers later) and uninstalls itself when it goes away; callers treat a
// missing piece as "no ads" and log it. Pointers are not owned.
class AdStack {
public:
    static IMobileAds* MobileAds() { return _mobileAds; }
    static IUMPManager* UMP() { return _ump; }
    static IAppOpenAdManager* AppOpen() { return _appOpen; }
    static IMediationManager* Mediation() { return _mediation; }
    static IAdMobBanner* Banner() { return _banner; }
    static IAdScreens* Screens() { return _screens; }
    static IRemoteConfigService* RemoteConfig() { return _remoteConfig; }
    static IConsentSdk* Consent() { return _consent; }

    static void SetMobileAds(IMobileAds* p) { _mobileAds = p; }
    static void SetUMP(IUMPManager* p) { _ump = p; }
    static void SetAppOpen(IAppOpenAdManager* p) { _appOpen = p; }
    static void SetMediation(IMediationManager* p) { _mediation = p; }
    static void SetBanner(IAdMobBanner* p) { _banner = p; }
    static void SetScreens(IAdScreens* p) { _screens = p; }
    static void SetRemoteConfig(IRemoteConfigService* p) { _remoteConfig = p; }
    static void SetConsent(IConsentSdk* p) { _consent = p; }

    // Clears each slot that still points at `owner` (an implementation going away).
    template <class P>
    static void Uninstall(const P* owner) {
        auto clear = [owner](auto*& slot) {
            if (slot && static_cast<const void*>(dynamic_cast<const P*>(slot)) == owner) slot = nullptr;
        };
        clear(_mobileAds);
        clear(_ump);
        clear(_appOpen);
        clear(_mediation);
        clear(_banner);
        clear(_screens);
        clear(_remoteConfig);
        clear(_consent);
    }

private:
    static inline IMobileAds* _mobileAds = nullptr;
    static inline IUMPManager* _ump = nullptr;
    static inline IAppOpenAdManager* _appOpen = nullptr;
    static inline IMediationManager* _mediation = nullptr;
    static inline IAdMobBanner* _banner = nullptr;
    static inline IAdScreens* _screens = nullptr;
    static inline IRemoteConfigService* _remoteConfig = nullptr;
    static inline IConsentSdk* _consent = nullptr;
};

}  // namespace PellimarSDK
