#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "sdk/IAppOpenAdManager.h"
#include "sdk/IFullScreenAd.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace PellimarSDK {

// App-open ads: one over the start-up loading screen at a cold start (the loading screen ends
// when it closes) and one when the player comes back from the background. One loaded ad is
// kept, valid for 4 hours of the local clock. Started once consent allows ads; kept across
// scene loads; installed as the app-open manager of PellimarSDK::AdStack while it exists.
class AppOpenAdManager : public Singleton<AppOpenAdManager>, public IAppOpenAdManager {
public:
    static constexpr double VALID_SECONDS = 4 * 3600;
    static constexpr float RESUME_CHECK_SECONDS = 0.5f;

    std::string AndroidUnitID;
    std::string IOSUnitID;

    bool IsAdTimeValid() const;
    bool IsAdAvailable() const;
    void Init() override;
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    bool CheckCanShow() const;
    void ShowAOAResume();
    // The platform's app-state notification (true: in the foreground).
    void OnAppStateChanged(bool foreground);

    bool IsDisplayed() const { return _isDisplayed; }
    bool IsFirstOpen() const { return _isFirstOpen; }
    nlohmann::ordered_json Dump() const;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<AppOpenAdManager>& c);
    // Seconds since 1970 of the local clock (its own calendar arithmetic, no time zone).
    static double LocalNowSeconds();

private:
    void CheckResumeAds();
    void AttachHandlers();
    void Show();

    std::string _testUnitId = "test/app-open";
    bool _isAndroid = true;
    std::shared_ptr<IFullScreenAd> _appOpenAd;
    double _expireTime = 0;         // local-clock seconds; 0 before the first load
    bool _isDisplayed = false;      // an app-open ad is on screen
    bool _isFirstOpen = false;      // the very first launch on this device
    bool _isForeground = true;      // a desktop app starts in the foreground
    bool _resumeCheckPending = false;  // one check for several quick foreground events
    bool _loading = false;          // at most one load in flight
    // The cold-start decision was made (shown, or the loading screen ended): later loads wait
    // for a resume, so the ad that replaces a closed one never pops up mid-play.
    bool _coldStartDone = false;
    int _pauseListener = -1;
};

}  // namespace PellimarSDK
