#pragma once
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "sdk/IFullScreenAd.h"
#include "services/TestAdConfig.h"

class TestAdPanel;

namespace services {

class TestAdNetwork;

// One filled full-screen ad of the local test-ad network. Showing it opens a TestAdPanel;
// its events (opened, impression, paid, reward, closed, failed to show) arrive on a later
// frame, each holding the ad alive while its handler runs. It can be shown once, and not
// after `Expiry` seconds of real time from the load.
class TestFullScreenAd : public PellimarSDK::IFullScreenAd, public std::enable_shared_from_this<TestFullScreenAd> {
public:
    TestFullScreenAd(TestAdNetwork& network, PellimarSDK::AdFormat format, std::string adUnitId,
                     TestAdConfig::Unit answer, int serial);
    ~TestFullScreenAd() override;

    PellimarSDK::AdFormat Format() const override { return _format; }
    const std::string& AdUnitId() const override { return _adUnitId; }
    bool CanShowAd() const override;
    void Show(std::function<void(int amount)> onReward = nullptr) override;
    void Destroy() override;
    PellimarSDK::ResponseInfo GetResponseInfo() const override;
    void SetEvents(Events events) override { _events = std::move(events); }

    bool IsExpired() const;
    bool IsShown() const { return _shown; }
    bool IsDestroyed() const { return _destroyed; }
    // What the panel's close button does (tests, the driver).
    void ClosePanel();
    void NetworkGone() { _network = nullptr; }
    std::string Label() const;

private:
    void FailToShow(const std::string& why);
    void OnPanelClosed();
    // Delivers an event on a later frame, if the ad still exists then.
    template <class Fn> void Deliver(const char* what, Fn fn);

    TestAdNetwork* _network;  // null once the network is gone
    PellimarSDK::AdFormat _format;
    std::string _adUnitId;
    TestAdConfig::Unit _answer;
    int _serial;
    double _loadedAt;
    Events _events;
    engine::Ref<TestAdPanel> _panel;
    bool _shown = false;      // Show was accepted (an ad is shown once)
    bool _closed = false;
    bool _destroyed = false;
};

}  // namespace services
