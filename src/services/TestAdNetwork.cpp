#include "services/TestAdNetwork.h"

#include <spdlog/spdlog.h>

#include "engine/scene/StateDump.h"
#include "sdk/AdStack.h"

namespace services {

using PellimarSDK::AdStack;

TestAdNetwork::TestAdNetwork(engine::World& world) : _queue(world) {
    _current = this;
    AdStack::SetMobileAds(this);
    AdStack::SetAppOpen(this);
    AdStack::SetMediation(this);
    AdStack::SetBanner(this);
    engine::StateDump::Register("adNetwork", [] {
        return _current ? _current->Dump() : nlohmann::ordered_json(nullptr);
    });
}

TestAdNetwork::~TestAdNetwork() {
    AdStack::Uninstall(this);
    if (_current == this) {
        _current = nullptr;
        engine::StateDump::Unregister("adNetwork");
    }
}

void TestAdNetwork::Initialize(std::function<void()> onInitComplete) {
    Record("ads.init");
    _queue.Post([this, done = std::move(onInitComplete)] {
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

void TestAdNetwork::Init() { Record("appopen.init"); }

void TestAdNetwork::InitializeMediation() { Record("mediation.init"); }

void TestAdNetwork::ShowBanner(bool isEnable) {
    _bannerShown = isEnable;
    Record(isEnable ? "banner.show" : "banner.hide");
}

void TestAdNetwork::LoadAd(PellimarSDK::BANNER_TYPE type) {
    Record(std::string("collapsible.load ") + PellimarSDK::BannerTypeName(type));
}

nlohmann::ordered_json TestAdNetwork::Dump() const {
    nlohmann::ordered_json out;
    out["initialized"] = _initialized;
    out["bannerShown"] = _bannerShown;
    out["events"] = _events;
    return out;
}

void TestAdNetwork::Record(std::string event) {
    spdlog::info("test-ad network: {}", event);
    _events.push_back(std::move(event));
}

}  // namespace services
