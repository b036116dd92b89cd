#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "sdk/IBannerView.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace PellimarSDK {

// The standard banner: one refreshing banner view that keeps a few ads loaded and rotates
// them, with a refresh period per ad network. Created once, after the remote values are known
// (and consent allows ads), then kept on screen.
class Banner : public engine::ComponentT<Banner> {
public:
    static constexpr int BUFFER_MIN = 1, BUFFER_MAX = 10;
    static constexpr int REFRESH_MIN = 5, REFRESH_MAX = 150;
    static constexpr int DEFAULT_DPI = 160;

    bool IsInit = false;  // the banner has been created

    void CreateBannerView(BANNER_POSITION position, const std::string& adUnitId);
    void ShowBanner(bool isEnable);
    void DestroyBannerView();

    // The configuration from the remote values, each clamped to its range with a warning; a
    // refresh period of 0 or less means the banner on screen is not replaced.
    static BannerRefresh Configure(int bufferSize, int defaultRefresh, const std::map<std::string, int>& perSource);
    // Width in dp of a banner across `widthPixels` at `dpi` (0 or less counts as 160), halves to even.
    static int AdaptiveWidthDp(int widthPixels, float dpi);

    int RetryAttempt() const { return _retryAttempt; }
    const std::optional<BannerRefresh>& Configuration() const { return _configuration; }
    const std::shared_ptr<IBannerView>& View() const { return _bannerRefreshView; }
    nlohmann::ordered_json Dump() const;

    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<Banner>&) {}

private:
    void LoadAtPosition(BANNER_POSITION position);

    std::string _adUnitId;
    std::optional<BannerRefresh> _configuration;  // set once: the banner is created once
    std::shared_ptr<IBannerView> _bannerRefreshView;
    int _retryAttempt = 0;  // failed loads since the last success
    int _widthDp = 0;
};

}  // namespace PellimarSDK
