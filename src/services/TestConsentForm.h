#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/IUMPManager.h"
#include "services/NextFrameQueue.h"

namespace services {

// The local consent form: answers the consent step with a chosen outcome, one frame
// after the request (a form, when one is "shown", is dismissed one frame later). The
// game runs at time scale 0 between the information update and the dismissal, and the
// continuation runs only when ads may be requested. Each step is logged and recorded;
// dumped under "consent". Installed in PellimarSDK::AdStack while it exists, until the
// SDK layer's own consent manager takes its place. Destroy it before its World.
class TestConsentForm : public PellimarSDK::IUMPManager {
public:
    enum class Outcome {
        NotRequired,  // no form needed: ads may be requested
        Obtained,     // the form is shown and consent given
        Denied,       // the form is shown and ads may not be requested
        InfoError,    // the consent information could not be updated: ads go on anyway
    };

    explicit TestConsentForm(engine::World& world, Outcome outcome = Outcome::NotRequired);
    ~TestConsentForm() override;
    TestConsentForm(const TestConsentForm&) = delete;
    TestConsentForm& operator=(const TestConsentForm&) = delete;

    static TestConsentForm* Current() { return _current; }
    static const char* OutcomeName(Outcome outcome);

    void InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
                 std::function<void()> resumeFunc) override;

    void SetOutcome(Outcome outcome) { _outcome = outcome; }
    // Empty until the flow has finished.
    const std::string& Status() const { return _status; }
    bool CanRequestAds() const { return _canRequestAds; }
    const std::vector<std::string>& Events() const { return _events; }
    nlohmann::ordered_json Dump() const;

private:
    void Pause();
    void Resume();
    void Finish(bool canRequestAds);
    void Record(std::string event);

    static inline TestConsentForm* _current = nullptr;
    engine::World* _world;
    NextFrameQueue _queue;
    Outcome _outcome;
    std::function<void()> _callback, _pauseFunc, _resumeFunc;
    std::string _status;
    bool _canRequestAds = false;
    std::vector<std::string> _events;
};

}  // namespace services
