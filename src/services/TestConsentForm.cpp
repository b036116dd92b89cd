/*
 * Answers the consent SDK calls from one fixed outcome, normally read from a file by ReadOutcome.
 * RequestConsentInfoUpdate comes first and either fails or reports the information updated;
 * LoadAndShowConsentFormIfRequired then settles _status and _canRequestAds. Apart from the case
 * where no form is needed, completions run later from _queue, and the state is set before each one
 * so the caller can read it there.
 */
#include "services/TestConsentForm.h"

#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

#include "engine/scene/StateDump.h"
#include "sdk/AdStack.h"

namespace services {

using Outcome = TestConsentForm::Outcome;

namespace {
// ReadOutcome matches the file against this list, so an outcome left out of it cannot be chosen
// there.
constexpr Outcome ALL[] = {Outcome::NotRequired, Outcome::Obtained, Outcome::Denied, Outcome::InfoError,
                           Outcome::InfoErrorCanRequest, Outcome::FormError, Outcome::Never};

// An empty completion is skipped, and a std::exception thrown by one is logged here so it does not
// reach the queue or the caller. No error value means success.
void RunGuarded(const PellimarSDK::IConsentSdk::Done& fn, std::optional<std::string> error) {
    if (!fn) return;
    try {
        fn(std::move(error));
    } catch (const std::exception& e) {
        spdlog::error("consent form: completion failed: {}", e.what());
    }
}
}  // namespace

TestConsentForm::TestConsentForm(engine::World& world, Outcome outcome) : _queue(world), _outcome(outcome) {
    _current = this;
    PellimarSDK::AdStack::SetConsent(this);
    // The dump goes through _current and not a captured this, so it shows the newest form and null
    // when there is none.
    engine::StateDump::Register("consent", [] {
        return _current ? _current->Dump() : nlohmann::ordered_json(nullptr);
    });
}

TestConsentForm::~TestConsentForm() {
    PellimarSDK::AdStack::Uninstall(this);
    // If a newer form has taken over, its pointer and its dump entry must survive the end of this
    // one.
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
        case Outcome::InfoErrorCanRequest: return "InfoErrorCanRequest";
        case Outcome::FormError: return "FormError";
        case Outcome::Never: return "Never";
    }
    return "Unknown";
}

// A missing file quietly means NotRequired. Bad JSON, a missing or non-string "outcome" or an
// unknown name gives the same result with a warning. Names match exactly, so "denied" is not
// Denied.
Outcome TestConsentForm::ReadOutcome(const std::filesystem::path& folder) {
    std::ifstream in(folder / FILE_NAME, std::ios::binary);
    if (!in) return Outcome::NotRequired;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON yields a discarded value, tested on the next line.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_discarded() && json.is_object() && json.contains("outcome") && json["outcome"].is_string())
        for (Outcome o : ALL)
            if (json["outcome"].get<std::string>() == OutcomeName(o)) return o;
    spdlog::warn("consent form: {} names no known outcome; no form is needed", (folder / FILE_NAME).string());
    return Outcome::NotRequired;
}

void TestConsentForm::RequestConsentInfoUpdate(const RequestParameters& parameters, Done done) {
    _status.clear();
    _underAgeTagged = parameters.TagForUnderAgeOfConsent;
    Record(std::string("consent.request") + (parameters.TagForUnderAgeOfConsent ? " under-age" : ""));
    _queue.Post([this, done = std::move(done)] {
        if (_outcome == Outcome::InfoError || _outcome == Outcome::InfoErrorCanRequest) {
            // Both outcomes report the same error; they differ in whether ads may still be
            // requested despite it.
            _canRequestAds = _outcome == Outcome::InfoErrorCanRequest;
            _status = OutcomeName(_outcome);
            Record("consent.info-error");
            RunGuarded(done, "consent information could not be updated");
            return;
        }
        Record("consent.info-updated");
        RunGuarded(done, std::nullopt);
    });
}

// Takes one of three paths: NotRequired completes inside this call, Never leaves the form up and
// drops done unanswered, and the rest dismiss the form from the queue.
void TestConsentForm::LoadAndShowConsentFormIfRequired(Done done) {
    if (_outcome == Outcome::NotRequired) {
        _canRequestAds = true;
        _status = OutcomeName(_outcome);
        Record("consent.status " + _status);
        RunGuarded(done, std::nullopt);  // no form: answered within the same completion
        return;
    }
    _formShown = true;
    Record("consent.form-shown");
    if (_outcome == Outcome::Never) return;
    _queue.Post([this, done = std::move(done)] {
        _formShown = false;
        _status = OutcomeName(_outcome);
        // Of the outcomes that dismiss a form, Obtained alone allows ads. Denied also blocks them
        // but completes without an error, as a refusal is a valid answer; FormError passes one.
        _canRequestAds = _outcome == Outcome::Obtained;
        Record("consent.form-dismissed");
        Record("consent.status " + _status);
        RunGuarded(done, _outcome == Outcome::FormError ? std::optional<std::string>("the form could not be shown")
                                                        : std::nullopt);
    });
}

nlohmann::ordered_json TestConsentForm::Dump() const {
    nlohmann::ordered_json out;
    out["outcome"] = OutcomeName(_outcome);
    out["status"] = _status;
    out["formShown"] = _formShown;
    out["canRequestAds"] = _canRequestAds;
    out["underAgeTagged"] = _underAgeTagged;
    out["events"] = _events;
    return out;
}

void TestConsentForm::Record(std::string event) {
    // Logged first, because the next line moves the text away.
    spdlog::info("consent form: {}", event);
    _events.push_back(std::move(event));
}

}  // namespace services
