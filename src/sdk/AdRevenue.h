#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/AdTypes.h"

namespace PellimarSDK {

// The report of one paid impression: the analytics event "ad_impression" with its six
// parameters (sent at once when the analytics service is ready, else resent after 2 s, then
// 4, 8 ... capped at 32 s of game time until it is: never dropped, and owned by no ad, so
// destroying or reloading the ad does not stop it) and the attribution ad-revenue report.
class AdRevenue {
public:
    static constexpr double FIRST_RESEND_SECONDS = 2;
    static constexpr double MAX_RESEND_SECONDS = 32;

    // The analytics parameters, in order: ad_platform, ad_source, ad_unit_id (the ad source
    // id), ad_format, value (micros / 1e6), currency.
    static nlohmann::ordered_json Parameters(const AdValue& value, const ResponseInfo& info, const std::string& adFormat);
    // value as decimal text with "." whatever the locale.
    static std::string DecimalText(double value);
    // Sends both reports. extraAttribution is added to the attribution map ("ad_type" for app-open
    // ads); logLabel prefixes the resend log lines (" AOA: ", "Collapsible: ").
    static void Report(const AdValue& value, const ResponseInfo& info, const std::string& adFormat,
                       const std::map<std::string, std::string>& extraAttribution = {},
                       const std::string& logLabel = "");
    // Resends "ad_impression" after `delay` seconds of game time until the analytics service is ready.
    static void SendFirebaseImpression(nlohmann::ordered_json parameters, double delay, std::string logLabel);
};

}  // namespace PellimarSDK
