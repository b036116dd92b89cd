#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/IAdMobBanner.h"
#include "sdk/IAppOpenAdManager.h"
#include "sdk/IMediationManager.h"
#include "sdk/IMobileAds.h"
#include "services/NextFrameQueue.h"

namespace services {

// The local test-ad network: stands in for the mobile ads SDK and, until the SDK layer's
// managers exist, answers their start-up and banner calls. Nothing is shown; every call
// is logged and recorded in order ("ads.init", "ads.ready", "appopen.init",
// "mediation.init", "banner.show", "banner.hide", "collapsible.load NORMAL", ...).
// Initialisation completes on the next frame. While it exists it is installed in
// PellimarSDK::AdStack and dumped under "adNetwork". Destroy it before its World.
class TestAdNetwork : public PellimarSDK::IMobileAds,
                      public PellimarSDK::IAppOpenAdManager,
                      public PellimarSDK::IMediationManager,
                      public PellimarSDK::IAdMobBanner {
public:
    explicit TestAdNetwork(engine::World& world);
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    static TestAdNetwork* Current() { return _current; }

    void Initialize(std::function<void()> onInitComplete) override;
    void Init() override;
    void InitializeMediation() override;
    void ShowBanner(bool isEnable) override;
    void LoadAd(PellimarSDK::BANNER_TYPE type) override;

    bool IsInitialized() const { return _initialized; }
    bool IsBannerShown() const { return _bannerShown; }
    const std::vector<std::string>& Events() const { return _events; }
    nlohmann::ordered_json Dump() const;

private:
    void Record(std::string event);

    static inline TestAdNetwork* _current = nullptr;
    NextFrameQueue _queue;
    std::vector<std::string> _events;
    bool _initialized = false;
    bool _bannerShown = false;
};

}  // namespace services
