/*
 * Keeps one app-open ad loaded and decides when it may cover the screen. Init starts a load; its
 * callback stamps the expiry, attaches the handlers and may go straight to ShowAppOpenAd for the
 * cold start. Later shows come from the pause listener, which schedules CheckResumeAds and, if the
 * switches agree, ShowAOAResume. Both paths end in Show, which marks the ad as displayed here and
 * in MediationManager; the closed and failed handlers undo that mark and load the next ad.
 */
#include "sdk/AppOpenAdManager.h"

#include "core/Configs.h"
#include "core/GameManagerData.h"
#include "core/UserData.h"
#include "engine/content/Registry.h"
#include "engine/scene/AppEvents.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/LocalClock.h"
#include "sdk/AdRevenue.h"
#include "sdk/AdStack.h"
#include "sdk/MediationManager.h"
#include "sdk/PL_Data.h"
#include "sdk/PL_Utils.h"

namespace PellimarSDK {

namespace {
// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so the leap day falls at the end and January and February
    // belong to the year before. For 1970-01-01: y is 1969, era 4, yoe 369, doy 306, doe 135080,
    // and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void ForceDoneLoad() {
    if (GameManagerData* game = GameManagerData::IfExists()) game->ForceDoneLoad();
}
bool IsLoadDone() {
    // With no game manager the loading counts as unfinished.
    const GameManagerData* game = GameManagerData::IfExists();
    return game && game->IsLoadDone;
}
}  // namespace

double AppOpenAdManager::LocalNowSeconds() {
    const engine::LocalDateTime t = engine::LocalClock::Now();
    return static_cast<double>(DaysFromCivil(t.Year, t.Month, t.Day)) * 86400.0 + t.Hour * 3600 + t.Minute * 60 + t.Second;
}

void AppOpenAdManager::Describe(engine::ClassBuilder<AppOpenAdManager>& c) {
    c.Field("AndroidUnitID", &AppOpenAdManager::AndroidUnitID).Field("IOSUnitID", &AppOpenAdManager::IOSUnitID);
}

void AppOpenAdManager::Awake() {
    Singleton::Awake();
    // A duplicate stops here, so it neither replaces the manager in AdStack nor connects a second
    // pause listener.
    if (Instance() != this) return;
    AdStack::SetAppOpen(this);
    engine::Ref<AppOpenAdManager> self(this);
    _pauseListener = engine::AppEvents::Pause().Connect([self](bool paused) {
        if (self) self->OnAppStateChanged(!paused);
    });
    if (engine::World* w = engine::World::Current(); w && NodePtr()) w->DontDestroyOnLoad(GetNode().Root());
    // Read before the next line stores the key; the other way round, a first launch would look
    // like a later one.
    _isFirstOpen = !UserData::CheckUniqueKey(Configs::IS_FIST_OPEN);
    UserData::SetUniqueKey(Configs::IS_FIST_OPEN);
}

void AppOpenAdManager::OnDestroy() {
    // A negative id means Awake did not connect, as for a duplicate.
    if (_pauseListener >= 0) engine::AppEvents::Pause().Disconnect(_pauseListener);
    if (_appOpenAd) _appOpenAd->Destroy();
    _appOpenAd.reset();
    AdStack::Uninstall(static_cast<IAppOpenAdManager*>(this));
    Singleton::OnDestroy();
}

// _expireTime is 0 until a load succeeds, so "no ad yet" also reads as expired and the show paths
// react by loading.
bool AppOpenAdManager::IsAdTimeValid() const { return LocalNowSeconds() < _expireTime; }

bool AppOpenAdManager::IsAdAvailable() const { return _appOpenAd && _appOpenAd->CanShowAd() && IsAdTimeValid(); }

void AppOpenAdManager::Init() {
    engine::Settings& store = engine::Settings::Instance();
    store.SetInt(Configs::CURRENT_AOA, store.GetInt(Configs::CURRENT_AOA, 0) + 1);
    _isAndroid = true;
    PL_Utils::Log(" AOA: Initializing");
    LoadAppOpenAd();
}

void AppOpenAdManager::LoadAppOpenAd() {
    if (_appOpenAd) _appOpenAd->Destroy();
    _appOpenAd.reset();
    if (_loading) return;
    PL_Utils::Log(" AOA: Loading the app open ad.");
    std::string unit = _isAndroid ? AndroidUnitID : IOSUnitID;
    if (unit.empty()) unit = _testUnitId;
    IMobileAds* ads = AdStack::MobileAds();
    if (!ads) return;
    _loading = true;
    engine::Ref<AppOpenAdManager> self(this);
    ads->Load(AdFormat::APP_OPEN, unit, AdRequest{}, [self](std::shared_ptr<IFullScreenAd> ad, std::optional<AdError> error) {
        // The manager can be destroyed while the request is out; the ad then has no owner and is
        // destroyed here.
        if (!self) {
            if (ad) ad->Destroy();
            return;
        }
        self->_loading = false;
        if (!ad || error) {
            PL_Utils::Log("app open ad failed to load an ad with error : " + (error ? error->Message : std::string("no ad")));
            return;
        }
        self->_expireTime = LocalNowSeconds() + VALID_SECONDS;
        self->_appOpenAd = std::move(ad);
        self->AttachHandlers();
        // A load that finishes before the cold-start decision goes straight on to showing.
        // ShowAppOpenAd sets _coldStartDone, so the reload after a close just waits for a resume.
        if (!self->_coldStartDone && self->_isForeground && !self->_isDisplayed && self->IsAdAvailable())
            self->ShowAppOpenAd();
    });
}

bool AppOpenAdManager::CheckCanShow() const {
    const bool firstOpen = PL_Data::GetBoolData("show_open_ads_first_open");
    const bool show = PL_Data::GetBoolData("show_open_ads");
    PL_Utils::Log(std::string(" AOA show_open_ads_first_open ") + (firstOpen ? "true" : "false") + ", show_open_ads " +
                  (show ? "true" : "false"));
    // show_open_ads is the master switch; show_open_ads_first_open matters just on the first
    // launch. With the former true and the latter false, launch one gets no ad and launch two may.
    const bool can = show && (!_isFirstOpen || firstOpen);
    PL_Utils::Log(can ? " AOA Checking show condition true" : " AOA Checking show condition false");
    return can;
}

void AppOpenAdManager::Show() {
    const MediationManager* mediation = MediationManager::IfExists();
    if (_isDisplayed || (mediation && mediation->IsShowingAds())) {
        PL_Utils::Log(" AOA: another full-screen ad is showing; not shown");
        return;
    }
    // On screen from now: the opened event comes a frame later, and nothing may show meanwhile.
    _isDisplayed = true;
    if (MediationManager* m = MediationManager::IfExists()) m->ToggleIsShowingAds(true);
    _appOpenAd->Show();
}

void AppOpenAdManager::ShowAppOpenAd() {
    _coldStartDone = true;
    if (!CheckCanShow()) {
        ForceDoneLoad();
        return;
    }
    if (!IsAdAvailable()) {
        if (!IsAdTimeValid()) LoadAppOpenAd();
        return;
    }
    PL_Utils::Log(" AOA: Showing app open ad.");
    // The cold-start ad belongs over the loading screen; once loading is done it would interrupt
    // play, so it stays held for a resume.
    if (!IsLoadDone()) {
        Show();
    } else {
        PL_Utils::Log(" AOA: Loading done, cancel AOA");
        ForceDoneLoad();
    }
}

void AppOpenAdManager::OnAppStateChanged(bool foreground) {
    PL_Utils::Log(std::string(" AOA: App State changed to : ") + (foreground ? "Foreground" : "Background"));
    _isForeground = foreground;
    // A resume is considered when an unexpired ad is held, no app-open ad is on screen and no
    // check is waiting; several quick returns within RESUME_CHECK_SECONDS thus share one check.
    if (!_isForeground || _isDisplayed || !IsAdAvailable() || _resumeCheckPending) return;
    _resumeCheckPending = true;
    engine::Ref<AppOpenAdManager> self(this);
    engine::Invoke(this, RESUME_CHECK_SECONDS, [self] {
        if (self) self->CheckResumeAds();
    });
}

void AppOpenAdManager::CheckResumeAds() {
    _resumeCheckPending = false;
    if (!MediationManager::IsSkipResumeAds && PL_Data::GetBoolData("resume_ads") && PL_Data::GetBoolData("show_open_ads") &&
        UserData::IsClickDoll()) {
        PL_Utils::Log("--------------Check Resume Ads");
        ShowAOAResume();
    }
    // The skip covers one resume check: a click on an ad sets it, the check after the return
    // clears it here, and the next return is eligible again.
    MediationManager::IsSkipResumeAds = false;
}

void AppOpenAdManager::ShowAOAResume() {
    if (IsAdAvailable()) {
        PL_Utils::Log(" AOA: resume ad available");
        if (IsLoadDone()) Show();
        else PL_Utils::Log("===============>>>>  AOA: Resume ");
        return;
    }
    if (!IsAdTimeValid()) LoadAppOpenAd();
}

void AppOpenAdManager::AttachHandlers() {
    engine::Ref<AppOpenAdManager> self(this);
    // The handlers are given to the ad itself, so they hold it weakly; a shared pointer could form
    // a cycle that keeps the ad alive.
    std::weak_ptr<IFullScreenAd> weak = _appOpenAd;
    IFullScreenAd::Events events;
    events.OnAdPaid = [weak](const AdValue& value) {
        // The revenue of the ad that raised it, even if another one is held by now.
        if (auto ad = weak.lock())
            AdRevenue::Report(value, ad->GetResponseInfo(), "Open Ads", {{"ad_type", "Open Ads"}}, " AOA: ");
    };
    events.OnAdImpressionRecorded = [] { PL_Utils::Log(" AOA: App open ad recorded an impression."); };
    events.OnAdClicked = [] {
        PL_Utils::Log(" AOA: App open ad was clicked.");
        MediationManager::IsSkipResumeAds = true;
    };
    events.OnAdFullScreenContentOpened = [self] {
        PL_Utils::Log(" AOA: App open ad full screen content opened.");
        if (!self) return;
        self->_isDisplayed = true;
        if (MediationManager* m = MediationManager::IfExists()) m->ToggleIsShowingAds(true);
    };
    events.OnAdFullScreenContentClosed = [self] {
        PL_Utils::Log(" AOA: App open ad full screen content closed.");
        // Runs before the self check, so the shared showing flag and the loading screen are
        // released even when this manager is already gone.
        if (MediationManager* m = MediationManager::IfExists()) m->ToggleIsShowingAds(false);
        ForceDoneLoad();
        if (!self) return;
        self->_isDisplayed = false;
        self->LoadAppOpenAd();
    };
    events.OnAdFullScreenContentFailed = [self](const AdError& e) {
        PL_Utils::Log(" AOA: App open ad failed to show: " + e.Message);
        if (MediationManager* m = MediationManager::IfExists()) m->ToggleIsShowingAds(false);
        if (!self) return;
        self->_isDisplayed = false;
        self->LoadAppOpenAd();
    };
    _appOpenAd->SetEvents(std::move(events));
}

nlohmann::ordered_json AppOpenAdManager::Dump() const {
    nlohmann::ordered_json out;
    // Order matters: an ad on screen is still held in _appOpenAd, so "showing" must be tested
    // before "loaded".
    out["state"] = _isDisplayed ? "showing" : _appOpenAd ? "loaded" : _loading ? "loading" : "empty";
    out["available"] = IsAdAvailable();
    out["validSecondsLeft"] = _appOpenAd ? nlohmann::ordered_json(_expireTime - LocalNowSeconds()) : nlohmann::ordered_json(nullptr);
    out["firstOpen"] = _isFirstOpen;
    out["foreground"] = _isForeground;
    out["coldStartDone"] = _coldStartDone;
    return out;
}

}  // namespace PellimarSDK
