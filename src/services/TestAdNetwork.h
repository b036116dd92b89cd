#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Object.h"
#include "sdk/IMobileAds.h"
#include "services/NextFrameQueue.h"
#include "services/TestAdConfig.h"

namespace engine {
class Node;
}

namespace services {

class TestFullScreenAd;
class TestBannerView;

// The local test-ad network: stands in for the mobile ads SDK. Each load answers as
// test_ads.json in the data folder scripts it for that ad unit (fill, no fill, error, never,
// after a delay of real time); full-screen ads are shown as test panels with a close button
// and banners as a strip at the bottom of the canvas, both on the network's own canvas
// above the game. Every request and event is logged and recorded in order ("ads.init",
// "load rewarded unit-1", "fill rewarded unit-1", "show ...", "closed ...") and dumped
// under "adNetwork". Installed in PellimarSDK::AdStack while it exists. Destroy it before its World.
class TestAdNetwork : public PellimarSDK::IMobileAds {
public:
    static constexpr const char* PANEL_TEMPLATE = "Prefabs/TestAds/FullScreenAd";
    static constexpr const char* BANNER_TEMPLATE = "Prefabs/TestAds/Banner";
    static constexpr const char* OVERLAY_NAME = "TestAdNetwork";
    // Over every screen, popup and toast of the game.
    static constexpr int OVERLAY_SORTING_ORDER = 30000;

    explicit TestAdNetwork(engine::World& world);
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    static TestAdNetwork* Current() { return _current; }

    void Initialize(std::function<void()> onInitComplete) override;
    void ResetRequestConfiguration() override;
    void Load(PellimarSDK::AdFormat format, const std::string& adUnitId, const PellimarSDK::AdRequest& request,
              LoadCallback done) override;
    std::shared_ptr<PellimarSDK::IBannerView> CreateBannerView(const std::string& adUnitId,
                                                               PellimarSDK::BANNER_POSITION position,
                                                               const PellimarSDK::BannerRefresh& refresh = {}) override;

    // Reads test_ads.json from the data folder again (also done at construction).
    void ReloadConfig();
    void SetConfig(TestAdConfig config) { _config = std::move(config); }
    const TestAdConfig& Config() const { return _config; }

    bool IsInitialized() const { return _initialized; }
    const std::vector<std::string>& Events() const { return _events; }
    // Every request in order: {"format", "unit", "childDirected", "underAge", "extras", "answer"}.
    const nlohmann::ordered_json& Requests() const { return _requests; }
    // The full-screen test ad on screen, or null.
    TestFullScreenAd* Showing() const { return _showing; }
    // Closes the full-screen test ad on screen as its close button would; false when none.
    bool CloseShowing();
    // A banner strip is on screen.
    bool IsBannerShown() const;
    nlohmann::ordered_json Dump() const;

    // Used by the ads and banners of this network.
    void Record(std::string event);
    void NoteRequest(nlohmann::ordered_json request);
    void Post(std::function<void()> action, double realSeconds = 0) { _queue.Post(std::move(action), realSeconds); }
    double Now() const;
    engine::Node* Overlay();
    void SetShowing(TestFullScreenAd* ad) { _showing = ad; }
    void Forget(TestFullScreenAd* ad);
    void Forget(TestBannerView* banner);

private:
    static inline TestAdNetwork* _current = nullptr;
    engine::World* _world;
    NextFrameQueue _queue;
    TestAdConfig _config;
    std::vector<std::string> _events;
    nlohmann::ordered_json _requests = nlohmann::ordered_json::array();
    engine::Ref<engine::Node> _overlay;
    std::set<TestFullScreenAd*> _ads;  // live ads; told when the network goes
    std::set<TestBannerView*> _banners;
    TestFullScreenAd* _showing = nullptr;
    bool _initialized = false;
    int _nextAd = 1;
};

}  // namespace services
