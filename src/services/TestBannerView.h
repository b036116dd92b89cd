#pragma once
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "sdk/IBannerView.h"
#include "services/TestAdConfig.h"

class TestBannerStrip;

namespace services {

class TestAdNetwork;

// A banner of the local test-ad network, drawn as a TestBannerStrip while shown and filled.
// Each LoadAd answers as test_ads.json scripts the unit; a filled banner that is on screen
// records one impression and one paid event. A refreshing view (refresh period above 0)
// loads its next ad after that period of real time, and after a failed load retries after
// 2^min(failures, 6) seconds. A new LoadAd or Destroy drops every answer still on its way.
class TestBannerView : public PellimarSDK::IBannerView, public std::enable_shared_from_this<TestBannerView> {
public:
    TestBannerView(TestAdNetwork& network, std::string adUnitId, PellimarSDK::BANNER_POSITION position,
                   PellimarSDK::BannerRefresh refresh);
    ~TestBannerView() override;

    void LoadAd(const PellimarSDK::AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool IsShown() const override { return _shown; }
    PellimarSDK::ResponseInfo GetResponseInfo() const override;
    void SetEvents(Events events) override { _events = std::move(events); }

    bool IsLoaded() const { return _loaded; }
    bool IsCollapsible() const { return _collapsible; }
    bool IsDestroyed() const { return _destroyed; }
    const std::string& AdUnitId() const { return _adUnitId; }
    int Loads() const { return _loads; }
    void NetworkGone() { _network = nullptr; }
    nlohmann::ordered_json Dump() const;

private:
    void Answer(int generation);
    void RecordImpression();
    void UpdateStrip();
    int RefreshSeconds() const;
    template <class Fn> void Fire(const char* what, Fn fn);

    TestAdNetwork* _network;
    std::string _adUnitId;
    PellimarSDK::BANNER_POSITION _position;
    PellimarSDK::BannerRefresh _refresh;
    PellimarSDK::AdRequest _request;
    TestAdConfig::Unit _answer;
    Events _events;
    engine::Ref<TestBannerStrip> _strip;
    int _generation = 0;  // bumped by every LoadAd and Destroy; older answers are dropped
    int _loads = 0;
    int _failures = 0;
    int _contentOfLoad = -1;  // the load whose ad the strip shows
    bool _loaded = false;
    bool _collapsible = false;
    bool _impressionRecorded = false;  // for the ad now loaded
    bool _shown = false;
    bool _destroyed = false;
};

}  // namespace services
