#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/IConsentSdk.h"
#include "services/NextFrameQueue.h"

namespace services {

// The local consent SDK: answers with a scripted outcome one frame after each request (a
// form, when one is "shown", is dismissed one frame later). The outcome comes from
// "test_consent.json" in the data folder ({"outcome": "Obtained"}), else NotRequired. Each
// step is logged and recorded; dumped under "consent". Installed in PellimarSDK::AdStack
// while it exists. Destroy it before its World.
class TestConsentForm : public PellimarSDK::IConsentSdk {
public:
    static constexpr const char* FILE_NAME = "test_consent.json";
    enum class Outcome {
        NotRequired,  // no form needed: ads may be requested
        Obtained,     // the form is shown and consent given
        Denied,       // the form is shown and ads may not be requested
        InfoError,    // the consent information cannot be updated; ads may not be requested
        InfoErrorCanRequest,  // the update fails but consent given earlier still lets ads be requested
        FormError,    // the form fails to show; ads may not be requested
        Never,        // the form is shown and never dismissed
    };

    explicit TestConsentForm(engine::World& world, Outcome outcome = Outcome::NotRequired);
    ~TestConsentForm() override;
    TestConsentForm(const TestConsentForm&) = delete;
    TestConsentForm& operator=(const TestConsentForm&) = delete;

    static TestConsentForm* Current() { return _current; }
    static const char* OutcomeName(Outcome outcome);
    // The outcome named in folder/test_consent.json, or NotRequired (logged when unreadable).
    static Outcome ReadOutcome(const std::filesystem::path& folder);

    void RequestConsentInfoUpdate(const RequestParameters& parameters, Done done) override;
    void LoadAndShowConsentFormIfRequired(Done done) override;
    bool CanRequestAds() const override { return _canRequestAds; }

    void SetOutcome(Outcome outcome) { _outcome = outcome; }
    Outcome GetOutcome() const { return _outcome; }
    // Empty until the flow has finished.
    const std::string& Status() const { return _status; }
    bool IsFormShown() const { return _formShown; }
    const std::vector<std::string>& Events() const { return _events; }
    nlohmann::ordered_json Dump() const;

private:
    void Record(std::string event);

    static inline TestConsentForm* _current = nullptr;
    NextFrameQueue _queue;
    Outcome _outcome;
    std::string _status;
    bool _canRequestAds = false;
    bool _formShown = false;
    bool _underAgeTagged = false;
    std::vector<std::string> _events;
};

}  // namespace services
