/*
 * Plays a scripted banner from request to click. LoadAd copies the unit's scripted answer and
 * posts Answer after its delay; Answer updates the strip, fires the handlers and schedules the
 * next load. Show and Answer both try to record the impression, since either may come last.
 * Delayed work holds a weak pointer and a generation number, so it lapses once the view is gone,
 * destroyed or loading again.
 */
#include "services/TestBannerView.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/content/Instantiate.h"
#include "engine/scene/World.h"
#include "services/TestAdNetwork.h"
#include "services/TestBannerStrip.h"

namespace services {

TestBannerView::TestBannerView(TestAdNetwork& network, std::string adUnitId, PellimarSDK::BANNER_POSITION position,
                               PellimarSDK::BannerRefresh refresh)
    : _network(&network), _adUnitId(std::move(adUnitId)), _position(position), _refresh(std::move(refresh)) {}

TestBannerView::~TestBannerView() {
    // The world is looked up with Current and tested, because a view may be released when there is
    // none.
    if (TestBannerStrip* strip = _strip.Get())
        if (engine::World* world = engine::World::Current()) world->Destroy(&strip->GetNode());
    if (_network) _network->Forget(this);
}

// Records the event before running the handler, so the log keeps its order when the handler causes
// further events. The view must be owned by a shared_ptr for shared_from_this to work. A
// std::exception from a handler is logged and goes no further; once the network is gone nothing is
// recorded or called.
template <class Fn>
void TestBannerView::Fire(const char* what, Fn fn) {
    if (!_network) return;
    _network->Record(std::string(what) + " banner " + _adUnitId);
    auto self = shared_from_this();  // alive while the handler runs
    try {
        fn(*self);
    } catch (const std::exception& e) {
        spdlog::error("test-ad network: banner {} handler failed: {}", what, e.what());
    }
}

PellimarSDK::ResponseInfo TestBannerView::GetResponseInfo() const {
    return {"test-banner-" + std::to_string(_loads), _answer.AdSourceId, _answer.AdSourceName};
}

// A period listed for the ad's source wins over the default: with a default of 60 and 30 listed
// for the source, the next ad loads after 30 seconds. A listed 0 turns refresh off for that
// source.
int TestBannerView::RefreshSeconds() const {
    auto it = _refresh.PerSource.find(_answer.AdSourceId);
    return it != _refresh.PerSource.end() ? it->second : _refresh.DefaultSeconds;
}

void TestBannerView::LoadAd(const PellimarSDK::AdRequest& request) {
    if (!_network || _destroyed) return;
    _request = request;
    // Copied per load, so a config changed while the answer is pending affects the next load, not
    // this one.
    _answer = _network->Config().For(_adUnitId);
    const int generation = ++_generation;
    ++_loads;
    nlohmann::ordered_json entry{{"format", "banner"},
                                 {"unit", _adUnitId},
                                 {"childDirected", request.TagForChildDirectedTreatment},
                                 {"underAge", request.TagForUnderAgeOfConsent},
                                 {"extras", request.Extras},
                                 {"answer", TestAdConfig::ResultName(_answer.Answer)}};
    _network->Record("load banner " + _adUnitId + (request.Extras.count("collapsible") ? " collapsible" : ""));
    _network->NoteRequest(std::move(entry));
    // The request is already recorded and the generation raised, so an earlier pending answer is
    // dropped as well, and no retry follows.
    if (_answer.Answer == TestAdConfig::Result::NEVER) return;
    std::weak_ptr<TestBannerView> weak = weak_from_this();
    _network->Post([weak, generation] {
        if (auto self = weak.lock()) self->Answer(generation);
    }, _answer.Delay);
}

void TestBannerView::Answer(int generation) {
    if (!_network || _destroyed || generation != _generation) return;
    std::weak_ptr<TestBannerView> weak = weak_from_this();
    auto again = [this, weak](double seconds) {
        // Takes the generation at scheduling time; a LoadAd or Destroy during the wait changes it
        // and the timer does nothing.
        const int next = _generation;
        _network->Post([weak, next] {
            auto self = weak.lock();
            if (self && !self->_destroyed && self->_generation == next) self->LoadAd(self->_request);
        }, seconds);
    };
    if (_answer.Answer != TestAdConfig::Result::FILL) {
        // _loaded is left alone, so an ad from an earlier load stays on screen through a failed
        // refresh.
        ++_failures;
        const bool noFill = _answer.Answer == TestAdConfig::Result::NO_FILL;
        const PellimarSDK::AdError error{noFill ? 3 : 0, noFill ? "No fill." : "Internal error."};
        Fire("load-failed", [&](TestBannerView& v) {
            if (v._events.OnBannerAdLoadFailed) v._events.OnBannerAdLoadFailed(error);
        });
        // The count was raised above, so the waits run 2, 4, 8 seconds and stop growing at 64 from
        // the sixth failure in a row. A fill resets the count. Views with no default period do not
        // retry.
        if (_refresh.DefaultSeconds > 0 && !_destroyed) again(static_cast<double>(1 << std::min(_failures, 6)));
        return;
    }
    _failures = 0;
    _loaded = true;
    // Only the value "bottom" gives a tall banner; LoadAd's log line marks any value as
    // collapsible.
    _collapsible = _request.Extras.count("collapsible") && _request.Extras.at("collapsible") == "bottom";
    _impressionRecorded = false;
    // Done before the loaded handler runs, so a handler that looks at the strip finds the new ad
    // in place.
    UpdateStrip();
    Fire("loaded", [](TestBannerView& v) {
        if (v._events.OnBannerAdLoaded) v._events.OnBannerAdLoaded();
    });
    // The handler may have called Destroy; no impression or refresh may follow that.
    if (_destroyed) return;
    if (_shown) RecordImpression();
    if (const int seconds = RefreshSeconds(); seconds > 0) again(seconds);
}

void TestBannerView::RecordImpression() {
    if (_impressionRecorded || !_loaded || !_shown || _destroyed) return;
    // Set before the handlers run, so a handler that calls Show does not record a second
    // impression.
    _impressionRecorded = true;
    Fire("impression", [](TestBannerView& v) {
        if (v._events.OnAdImpressionRecorded) v._events.OnAdImpressionRecorded();
    });
    if (_destroyed) return;
    const PellimarSDK::AdValue value{_answer.ValueMicros, _answer.Currency};
    Fire("paid", [&](TestBannerView& v) {
        if (v._events.OnAdPaid) v._events.OnAdPaid(value);
    });
}

void TestBannerView::Show() {
    if (_destroyed) return;
    _shown = true;
    UpdateStrip();
    RecordImpression();
}

void TestBannerView::Hide() {
    _shown = false;
    UpdateStrip();
}

void TestBannerView::Destroy() {
    if (_destroyed) return;
    _destroyed = true;
    ++_generation;
    // Clearing the handlers keeps the owner from hearing about this banner again.
    _events = {};
    if (_network) _network->Record("destroy banner " + _adUnitId);
    if (TestBannerStrip* strip = _strip.Get()) engine::World::Get().Destroy(&strip->GetNode());
    _strip = nullptr;
}

void TestBannerView::UpdateStrip() {
    const bool visible = _shown && _loaded && !_destroyed && _network;
    TestBannerStrip* strip = _strip.Get();
    if (visible && !strip) {
        engine::Node* overlay = _network->Overlay();
        engine::Node* node = overlay ? engine::Instantiate(TestAdNetwork::BANNER_TEMPLATE, overlay) : nullptr;
        strip = node ? node->GetComponent<TestBannerStrip>() : nullptr;
        if (!strip) {
            // The template came without a strip component, so the node is removed at once instead
            // of staying on the overlay.
            if (node) engine::World::Get().DestroyImmediate(node);
            spdlog::warn("test-ad network: no banner strip template; the banner is not drawn");
            return;
        }
        node->SetAsFirstSibling();  // under any full-screen test ad
        _strip = strip;
        // The strip stores this callback; a weak pointer keeps it from holding the view alive.
        std::weak_ptr<TestBannerView> weak = weak_from_this();
        strip->SetOnClick([weak] {
            auto self = weak.lock();
            if (!self || self->_destroyed) return;
            self->Fire("clicked", [](TestBannerView& v) {
                if (v._events.OnAdClicked) v._events.OnAdClicked();
            });
        });
    }
    if (!strip) return;
    // Hiding only deactivates the node, so the text and a fold are still there at the next Show.
    strip->GetNode().SetActive(visible);
    if (!visible) return;
    strip->Place(_position == PellimarSDK::BANNER_POSITION::TOP);
    if (_contentOfLoad == _loads) return;  // a fold by the player stays until the next ad
    // _contentOfLoad starts at -1 and a loaded view has counted at least one load, so the first
    // visible update fills in the text.
    _contentOfLoad = _loads;
    strip->SetContent("Test banner" + std::string(_collapsible ? " (collapsible)" : "") + " - " + _answer.AdSourceName,
                      _collapsible);
}

// Before the first fill the refresh period shown is the default; afterwards it is the one for the
// current ad source.
nlohmann::ordered_json TestBannerView::Dump() const {
    return {{"unit", _adUnitId},
            {"position", _position == PellimarSDK::BANNER_POSITION::TOP ? "top" : "bottom"},
            {"loaded", _loaded},
            {"shown", _shown},
            {"collapsible", _collapsible},
            {"expanded", _strip ? _strip->IsExpanded() : false},
            {"loads", _loads},
            {"refreshSeconds", _loaded ? RefreshSeconds() : _refresh.DefaultSeconds},
            {"bufferSize", _refresh.BufferSize}};
}

}  // namespace services
