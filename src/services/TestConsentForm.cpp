#include "services/TestConsentForm.h"

#include <spdlog/spdlog.h>

#include "engine/scene/StateDump.h"
#include "sdk/AdStack.h"

namespace services {

namespace {
void RunGuarded(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        spdlog::error("consent form: {} failed: {}", what, e.what());
    }
}
}  // namespace

TestConsentForm::TestConsentForm(engine::World& world, Outcome outcome)
    : _world(&world), _queue(world), _outcome(outcome) {
    _current = this;
    PellimarSDK::AdStack::SetUMP(this);
    engine::StateDump::Register("consent", [] {
        return _current ? _current->Dump() : nlohmann::ordered_json(nullptr);
    });
}

TestConsentForm::~TestConsentForm() {
    PellimarSDK::AdStack::Uninstall(this);
    if (_current == this) {
        _current = nullptr;
        engine::StateDump::Unregister("consent");
    }
}

const char* TestConsentForm::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::NotRequired: return "NotRequired";
        case Outcome::Obtained: return "Obtained";
        case Outcome::Denied: return "Denied";
        case Outcome::InfoError: return "InfoError";
    }
    return "Unknown";
}

void TestConsentForm::InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
                              std::function<void()> resumeFunc) {
    _callback = std::move(callback);
    _pauseFunc = std::move(pauseFunc);
    _resumeFunc = std::move(resumeFunc);
    _status.clear();
    Record("consent.request");
    _queue.Post([this] {
        if (_outcome == Outcome::InfoError) {
            Record("consent.info-error");
            Finish(true);  // ads are initialised anyway, the game never paused
            return;
        }
        Record("consent.info-updated");
        Pause();
        if (_outcome == Outcome::NotRequired) {
            Resume();
            Finish(true);
            return;
        }
        Record("consent.form-shown");
        _queue.Post([this] {
            Record("consent.form-dismissed");
            Resume();
            Finish(_outcome == Outcome::Obtained);
        });
    });
}

nlohmann::ordered_json TestConsentForm::Dump() const {
    nlohmann::ordered_json out;
    out["outcome"] = OutcomeName(_outcome);
    out["status"] = _status;
    out["canRequestAds"] = _canRequestAds;
    out["events"] = _events;
    return out;
}

void TestConsentForm::Pause() {
    _world->Clock().TimeScale = 0;
    RunGuarded(_pauseFunc, "pause step");
}

void TestConsentForm::Resume() {
    _world->Clock().TimeScale = 1;
    RunGuarded(_resumeFunc, "resume step");
}

void TestConsentForm::Finish(bool canRequestAds) {
    _canRequestAds = canRequestAds;
    _status = OutcomeName(_outcome);
    Record("consent.status " + _status);
    if (canRequestAds) RunGuarded(_callback, "continuation");
}

void TestConsentForm::Record(std::string event) {
    spdlog::info("consent form: {}", event);
    _events.push_back(std::move(event));
}

}  // namespace services
