/*
 * Turns one paid impression into two independent reports. Report builds the analytics parameters
 * and sends them at once or hands them to SendFirebaseImpression, which reschedules itself until
 * the service is ready. It then records the attribution report without waiting for analytics. Both
 * carry the same amount, as a number for analytics and as text for attribution.
 */
#include "sdk/AdRevenue.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/time/DelayedCalls.h"
#include "sdk/FirebaseManager.h"
#include "sdk/PL_Utils.h"
#include "services/EventRecorder.h"

namespace PellimarSDK {

namespace {
constexpr const char* IMPRESSION_EVENT = "ad_impression";

void SendImpression(const nlohmann::ordered_json& parameters, const std::string& label) {
    PL_Utils::Log(label + "Log ad_impression " + parameters.dump());
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogEvent(IMPRESSION_EVENT, parameters);
}
}  // namespace

// With no precision given, fmt prints the shortest digits that read back as the same double, so
// 0.0025 stays 0.0025 and small amounts are not rounded away.
std::string AdRevenue::DecimalText(double value) { return fmt::format("{}", value); }

nlohmann::ordered_json AdRevenue::Parameters(const AdValue& value, const ResponseInfo& info, const std::string& adFormat) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    p["ad_platform"] = "Admob";
    p["ad_source"] = info.AdSourceName;
    p["ad_unit_id"] = info.AdSourceId;
    p["ad_format"] = adFormat;
    // Dividing by a double keeps the fraction: 2,500 micros become 0.0025, where integer division
    // would give 0.
    p["value"] = static_cast<double>(value.ValueMicros) / 1000000.0;
    p["currency"] = value.CurrencyCode;
    return p;
}

void AdRevenue::Report(const AdValue& value, const ResponseInfo& info, const std::string& adFormat,
                       const std::map<std::string, std::string>& extraAttribution, const std::string& logLabel) {
    // Building or dumping the JSON can throw, for example when a name is not valid UTF-8. The
    // error is logged here and does not reach the ad callback, but the steps after the throwing
    // one are skipped.
    try {
        nlohmann::ordered_json parameters = Parameters(value, info, adFormat);
        const double amount = parameters["value"].get<double>();
        if (FirebaseManager::IsReady()) SendImpression(parameters, logLabel);
        else SendFirebaseImpression(parameters, FIRST_RESEND_SECONDS, logLabel);

        nlohmann::ordered_json map = nlohmann::ordered_json::object();
        map["ad_platform"] = "Admob";
        map["ad_source"] = info.AdSourceName;
        map["ad_unit_id"] = info.AdSourceId;
        map["ad_format"] = adFormat;
        map["value"] = DecimalText(amount);
        map["currency"] = value.CurrencyCode;
        // Merged last, so an extra key that matches one of the six above replaces its value.
        for (const auto& [k, v] : extraAttribution) map[k] = v;
        nlohmann::ordered_json report = nlohmann::ordered_json::object();
        report["network"] = info.AdSourceName;
        report["mediationNetwork"] = "GoogleAdMob";
        report["revenue"] = DecimalText(amount);
        report["currency"] = value.CurrencyCode;
        report["values"] = map;
        services::EventRecorder::Attribution().Record("ad_revenue", report);
        PL_Utils::Log(fmt::format("{}Log {}  adRevenue - adSourceName {} - value {} - currencyCode {}", logLabel,
                                  adFormat, info.AdSourceName, DecimalText(amount), value.CurrencyCode));
    } catch (const std::exception& e) {
        PL_Utils::Log(std::string("ad revenue report dropped: ") + e.what(), PL_Utils::LogType::Error);
    }
}

void AdRevenue::SendFirebaseImpression(nlohmann::ordered_json parameters, double delay, std::string logLabel) {
    PL_Utils::Log(fmt::format("{}ad_impression waits {} s for the analytics service", logLabel, delay));
    // The lambda owns its copies of the parameters and label, because it runs after Report has
    // returned and the ad may be gone by then.
    engine::Invoke(nullptr, static_cast<float>(delay), [parameters = std::move(parameters), delay, logLabel] {
        if (FirebaseManager::IsReady()) {
            SendImpression(parameters, logLabel);
            return;
        }
        // Each wait is a new scheduled call. The checks fall 2, 6, 14, 30 and 62 s after the first
        // attempt, so a service that becomes ready at 20 s gets the event at 30 s.
        SendFirebaseImpression(parameters, std::min(delay * 2, MAX_RESEND_SECONDS), logLabel);
    });
}

}  // namespace PellimarSDK
