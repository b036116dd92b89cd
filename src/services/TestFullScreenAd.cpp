/*
 * Runs a scripted full-screen ad from load to close. Show works through a chain of checks, opens a
 * panel on the network's overlay and queues the opened, impression and paid events; the panel's
 * callbacks later bring the reward and the close back here. State such as _shown and the network's
 * showing slot changes at once, while the queued handlers run later. Callbacks hold the ad weakly,
 * so it must be owned by a shared_ptr before Show, or they find nothing to act on.
 */
#include "services/TestFullScreenAd.h"

#include <spdlog/spdlog.h>

#include "engine/content/Instantiate.h"
#include "engine/scene/World.h"
#include "services/TestAdNetwork.h"
#include "services/TestAdPanel.h"

namespace services {

using PellimarSDK::AdFormat;

namespace {
const char* TitleOf(AdFormat format) {
    switch (format) {
        case AdFormat::REWARDED: return "Test ad: rewarded";
        case AdFormat::APP_OPEN: return "Test ad: app open";
        default: return "Test ad: interstitial";
    }
}
}  // namespace

TestFullScreenAd::TestFullScreenAd(TestAdNetwork& network, AdFormat format, std::string adUnitId,
                                   TestAdConfig::Unit answer, int serial)
    : _network(&network), _format(format), _adUnitId(std::move(adUnitId)), _answer(std::move(answer)),
      _serial(serial), _loadedAt(network.Now()) {}

TestFullScreenAd::~TestFullScreenAd() {
    if (_network) _network->Forget(this);
}

std::string TestFullScreenAd::Label() const {
    return std::string(PellimarSDK::AdFormatName(_format)) + " " + _adUnitId + " #" + std::to_string(_serial);
}

// An Expiry of 0 or less means the ad does not expire. Loaded at 100 with Expiry 30, it is good at
// 129.9 and expired from exactly 130.
bool TestFullScreenAd::IsExpired() const {
    return _answer.Expiry > 0 && _network && _network->Now() >= _loadedAt + _answer.Expiry;
}

// True here is no promise that Show succeeds: a scripted FailToShow and another ad being on screen
// are tested only in Show.
bool TestFullScreenAd::CanShowAd() const {
    return _network && !_shown && !_destroyed && _answer.CanShow && !IsExpired();
}

PellimarSDK::ResponseInfo TestFullScreenAd::GetResponseInfo() const {
    return {"test-" + std::to_string(_serial), _answer.AdSourceId, _answer.AdSourceName};
}

// `what` is kept as a bare pointer until the event runs, so pass a string literal. `fn` reads
// _events at delivery, not at posting, so handlers set in between are the ones called.
template <class Fn>
void TestFullScreenAd::Deliver(const char* what, Fn fn) {
    if (!_network) return;
    std::weak_ptr<TestFullScreenAd> weak = weak_from_this();
    _network->Post([weak, what, fn = std::move(fn)] {
        auto self = weak.lock();  // alive while the handler runs, even if it lets the ad go
        if (!self || !self->_network) return;
        self->_network->Record(std::string(what) + " " + self->Label());
        try {
            fn(*self);
        } catch (const std::exception& e) {
            spdlog::error("test-ad network: {} handler failed: {}", what, e.what());
        }
    });
}

// The failure is recorded at once, but the handler hears of it through the queue, so Show never
// calls back into its caller. `why` is copied into the event because the caller's string is gone
// by then.
void TestFullScreenAd::FailToShow(const std::string& why) {
    if (_network) _network->Record("show-failed " + Label() + ": " + why);
    Deliver("failed-event", [why](TestFullScreenAd& ad) {
        if (ad._events.OnAdFullScreenContentFailed) ad._events.OnAdFullScreenContentFailed({1, why});
    });
}

void TestFullScreenAd::Show(std::function<void(int amount)> onReward) {
    if (!_network) return;
    _network->Record("show " + Label());
    // The order decides which reason is reported: an ad both shown and destroyed reports the
    // destroy. A refusal leaves _shown false, so an ad turned away because another was on screen
    // can be tried again.
    if (_destroyed) return FailToShow("the ad was destroyed");
    if (_shown) return FailToShow("the ad was shown already");
    if (IsExpired()) return FailToShow("the ad expired");
    if (!_answer.CanShow) return FailToShow("the ad cannot be shown");
    if (_answer.FailToShow) return FailToShow("scripted show failure");
    if (_network->Showing()) return FailToShow("another ad is on screen");
    engine::Node* overlay = _network->Overlay();
    engine::Node* node = overlay ? engine::Instantiate(TestAdNetwork::PANEL_TEMPLATE, overlay) : nullptr;
    TestAdPanel* panel = node ? node->GetComponent<TestAdPanel>() : nullptr;
    if (!panel) {
        // A node without the panel component would otherwise stay on the overlay with nothing to
        // close it.
        if (node) engine::World::Get().DestroyImmediate(node);
        return FailToShow("no test-ad panel to show it on");
    }
    _shown = true;
    _panel = panel;
    _network->SetShowing(this);
    const bool rewarded = _format == AdFormat::REWARDED;
    std::string detail = _answer.AdSourceName + "\n" + _adUnitId;
    if (rewarded) detail += "\nWatch to the end to earn " + std::to_string(_answer.Reward);
    std::weak_ptr<TestFullScreenAd> weak = weak_from_this();
    // Unlike the queued events, the reward handler is called straight from the panel's callback.
    // The reward is recorded even when no handler was given, and other formats earn nothing.
    auto watched = [weak, rewarded, onReward = std::move(onReward)] {
        auto self = weak.lock();
        if (!self || !self->_network || !rewarded) return;
        self->_network->Record("reward " + self->Label() + " " + std::to_string(self->_answer.Reward));
        if (!onReward) return;
        try {
            onReward(self->_answer.Reward);
        } catch (const std::exception& e) {
            spdlog::error("test-ad network: reward handler failed: {}", e.what());
        }
    };
    auto closed = [weak] {
        if (auto self = weak.lock()) self->OnPanelClosed();
    };
    panel->Open(TitleOf(_format), detail, _network->Config().PanelSeconds(), _network->Config().AutoClose(),
                std::move(watched), std::move(closed));
    Deliver("opened", [](TestFullScreenAd& ad) {
        if (ad._events.OnAdFullScreenContentOpened) ad._events.OnAdFullScreenContentOpened();
    });
    Deliver("impression", [](TestFullScreenAd& ad) {
        if (ad._events.OnAdImpressionRecorded) ad._events.OnAdImpressionRecorded();
    });
    Deliver("paid", [](TestFullScreenAd& ad) {
        if (ad._events.OnAdPaid) ad._events.OnAdPaid({ad._answer.ValueMicros, ad._answer.Currency});
    });
}

void TestFullScreenAd::OnPanelClosed() {
    _panel = nullptr;
    // _closed lets the close event go out once, and keeps it back when Destroy closed the panel.
    if (_closed || !_network) return;
    _closed = true;
    // The slot is freed before the closed event is queued, so its handler may show the next ad.
    if (_network->Showing() == this) _network->SetShowing(nullptr);
    Deliver("closed", [](TestFullScreenAd& ad) {
        if (ad._events.OnAdFullScreenContentClosed) ad._events.OnAdFullScreenContentClosed();
    });
}

void TestFullScreenAd::ClosePanel() {
    if (TestAdPanel* panel = _panel.Get()) panel->Close();
}

void TestFullScreenAd::Destroy() {
    if (_destroyed) return;
    _destroyed = true;
    if (_network) _network->Record("destroy " + Label());
    // This also silences events already queued: they are still recorded if the ad lives, but find
    // no handler to call.
    _events = {};
    // Let go while on screen: the panel goes too, and no event follows.
    if (TestAdPanel* panel = _panel.Get()) {
        // Set before Close so that OnPanelClosed returns early; as that return also skips freeing
        // the showing slot, the slot is freed here.
        _closed = true;
        if (_network && _network->Showing() == this) _network->SetShowing(nullptr);
        panel->Close();
    }
}

}  // namespace services
