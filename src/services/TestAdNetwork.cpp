/*
 * Answers ad calls locally from TestAdConfig. Load picks the scripted answer and posts an action
 * to the frame queue, which makes a full-screen ad or an error and hands it to the callback;
 * banners are created at once by CreateBannerView. Callers hold ads and banners by shared_ptr
 * while the network keeps raw pointers in _ads and _banners, so Forget must be called before such
 * an object dies. Record feeds both the log and the event list that Dump shows.
 */
#include "services/TestAdNetwork.h"

#include <spdlog/spdlog.h>

#include "engine/scene/Layers.h"
#include "engine/scene/StateDump.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "sdk/AdStack.h"
#include "services/TestBannerView.h"
#include "services/TestFullScreenAd.h"

namespace services {

using PellimarSDK::AdFormat;
using PellimarSDK::AdStack;

namespace {
constexpr const char* DUMP_MEMBER = "adNetwork";
constexpr size_t KEPT_EVENTS = 400;  // the dump shows the latest ones
}  // namespace

TestAdNetwork::TestAdNetwork(engine::World& world) : _world(&world), _queue(world) {
    _current = this;
    AdStack::SetMobileAds(this);
    ReloadConfig();
    // The lambda captures nothing and reads _current, so it follows whichever network was made
    // last.
    engine::StateDump::Register(DUMP_MEMBER, [] {
        return _current ? _current->Dump() : nlohmann::ordered_json(nullptr);
    });
}

TestAdNetwork::~TestAdNetwork() {
    AdStack::Uninstall(this);
    // Callers may hold these objects longer than the network lives, so each is told first. Forget
    // erases from the set being walked, so NetworkGone must not call it here.
    for (TestFullScreenAd* ad : _ads) ad->NetworkGone();
    for (TestBannerView* banner : _banners) banner->NetworkGone();
    _ads.clear();
    _banners.clear();
    _showing = nullptr;
    if (engine::Node* overlay = _overlay.Get()) _world->DestroyImmediate(overlay);
    // A newer network may have taken over _current and the dump member; then both are left to it.
    if (_current == this) {
        _current = nullptr;
        engine::StateDump::Unregister(DUMP_MEMBER);
    }
}

void TestAdNetwork::ReloadConfig() {
    // Takes effect for loads made afterwards; those already waiting hold their own copy of the
    // unit.
    _config = engine::DataFolder::HasCurrent() ? TestAdConfig::Load(engine::DataFolder::Current()) : TestAdConfig();
}

double TestAdNetwork::Now() const { return _world->Clock().RealTime; }

void TestAdNetwork::Initialize(std::function<void()> onInitComplete) {
    Record("ads.init");
    _queue.Post([this, done = std::move(onInitComplete)] {
        // Set on a later frame than the call but before done, so loads made inside the callback do
        // not warn about initialisation.
        _initialized = true;
        Record("ads.ready");
        if (!done) return;
        try {
            done();
        } catch (const std::exception& e) {
            // An ad callback never takes the game down.
            spdlog::error("test-ad network: init callback failed: {}", e.what());
        }
    });
}

void TestAdNetwork::ResetRequestConfiguration() { Record("request-configuration"); }

void TestAdNetwork::NoteRequest(nlohmann::ordered_json request) { _requests.push_back(std::move(request)); }

void TestAdNetwork::Load(AdFormat format, const std::string& adUnitId, const PellimarSDK::AdRequest& request,
                         LoadCallback done) {
    const TestAdConfig::Unit answer = _config.For(adUnitId);
    const std::string what = std::string(PellimarSDK::AdFormatName(format)) + " " + adUnitId;
    Record("load " + what);
    NoteRequest({{"format", PellimarSDK::AdFormatName(format)},
                 {"unit", adUnitId},
                 {"childDirected", request.TagForChildDirectedTreatment},
                 {"underAge", request.TagForUnderAgeOfConsent},
                 {"extras", request.Extras},
                 {"answer", TestAdConfig::ResultName(answer.Answer)}});
    if (!_initialized) spdlog::warn("test-ad network: {} requested before the SDK was initialised", what);
    // NEVER drops the callback and no ad is built; the same happens with an empty done. The
    // request has been recorded above either way.
    if (answer.Answer == TestAdConfig::Result::NEVER || !done) return;
    // With a delay of 0.5, a load at real time 10 answers on the first later frame at 10.5 or
    // after.
    _queue.Post([this, format, adUnitId, answer, what, done = std::move(done)] {
        std::shared_ptr<PellimarSDK::IFullScreenAd> ad;
        std::optional<PellimarSDK::AdError> error;
        if (format == AdFormat::BANNER) {
            error = PellimarSDK::AdError{1, "Banners are loaded through a banner view."};
        } else if (answer.Answer == TestAdConfig::Result::FILL) {
            auto filled = std::make_shared<TestFullScreenAd>(*this, format, adUnitId, answer, _nextAd++);
            _ads.insert(filled.get());
            ad = std::move(filled);
        } else if (answer.Answer == TestAdConfig::Result::NO_FILL) {
            error = PellimarSDK::AdError{3, "No fill."};
        } else {
            error = PellimarSDK::AdError{0, "Internal error."};
        }
        // Each branch sets either ad or error, so error can be read when ad is null. This has to
        // come before the moves below, which empty ad.
        Record((ad ? "fill " : error->Code == 3 ? "no-fill " : "error ") + what);
        try {
            done(std::move(ad), std::move(error));
        } catch (const std::exception& e) {
            spdlog::error("test-ad network: load callback failed: {}", e.what());
        }
    }, answer.Delay);
}

std::shared_ptr<PellimarSDK::IBannerView> TestAdNetwork::CreateBannerView(const std::string& adUnitId,
                                                                          PellimarSDK::BANNER_POSITION position,
                                                                          const PellimarSDK::BannerRefresh& refresh) {
    Record("create banner " + adUnitId + (refresh.DefaultSeconds > 0 ? " refreshing" : ""));
    auto banner = std::make_shared<TestBannerView>(*this, adUnitId, position, refresh);
    _banners.insert(banner.get());
    return banner;
}

void TestAdNetwork::Forget(TestFullScreenAd* ad) {
    _ads.erase(ad);
    // Without this, CloseShowing would call into an ad that is gone.
    if (_showing == ad) _showing = nullptr;
}

void TestAdNetwork::Forget(TestBannerView* banner) { _banners.erase(banner); }

bool TestAdNetwork::CloseShowing() {
    if (!_showing) return false;
    _showing->ClosePanel();
    return true;
}

bool TestAdNetwork::IsBannerShown() const {
    for (const TestBannerView* banner : _banners)
        if (banner->IsShown() && banner->IsLoaded() && !banner->IsDestroyed()) return true;
    return false;
}

engine::Node* TestAdNetwork::Overlay() {
    // Built on first use, and again if the handle no longer finds the node. DontDestroyOnLoad
    // keeps it across scene loads, so the destructor has to remove it.
    if (engine::Node* overlay = _overlay.Get()) return overlay;
    engine::Node* node = _world->CreateNode(OVERLAY_NAME);
    node->SetLayer(engine::Layers::NameToLayer("UI"));
    auto* scaler = node->AddComponent<engine::CanvasScaler>();
    scaler->ReferenceResolution = {720, 1280};
    scaler->MatchWidthOrHeight = 0;
    node->AddComponent<engine::Canvas>()->SetSortingOrder(OVERLAY_SORTING_ORDER);
    _world->DontDestroyOnLoad(node);
    _overlay = node;
    return node;
}

nlohmann::ordered_json TestAdNetwork::Dump() const {
    nlohmann::ordered_json out;
    out["initialized"] = _initialized;
    out["config"] = _config.Dump();
    out["showing"] = _showing ? nlohmann::ordered_json(_showing->Label()) : nlohmann::ordered_json(nullptr);
    out["bannerShown"] = IsBannerShown();
    auto banners = nlohmann::ordered_json::array();
    for (const TestBannerView* banner : _banners)
        if (!banner->IsDestroyed()) banners.push_back(banner->Dump());
    out["banners"] = banners;
    out["requests"] = _requests;
    // With 450 events first is 50, so entries 50 to 449 are shown. With 400 or fewer it is 0; the
    // test avoids an unsigned underflow. The stored list itself is not cut.
    const size_t first = _events.size() > KEPT_EVENTS ? _events.size() - KEPT_EVENTS : 0;
    out["events"] = std::vector<std::string>(_events.begin() + static_cast<long>(first), _events.end());
    return out;
}

void TestAdNetwork::Record(std::string event) {
    spdlog::info("test-ad network: {}", event);
    _events.push_back(std::move(event));
}

}  // namespace services
