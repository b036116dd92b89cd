#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace PellimarSDK {

// The kinds of ad the ad SDK serves.
enum class AdFormat : int { INTERSTITIAL = 0, REWARDED = 1, APP_OPEN = 2, BANNER = 3 };

inline const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::INTERSTITIAL: return "interstitial";
        case AdFormat::REWARDED: return "rewarded";
        case AdFormat::APP_OPEN: return "app_open";
        case AdFormat::BANNER: return "banner";
    }
    return "unknown";
}

// One ad request. This is a game for young children: every request is tagged
// child-directed and under the age of consent, and the tags cannot be switched off by callers.
struct AdRequest {
    bool TagForChildDirectedTreatment = true;
    bool TagForUnderAgeOfConsent = true;
    std::map<std::string, std::string> Extras;  // e.g. "collapsible" = "bottom"
};

// What a paid impression earned: micros of the currency (1,000,000 = one unit).
struct AdValue {
    int64_t ValueMicros = 0;
    std::string CurrencyCode;
};

// The network that served an ad (the mediation's loaded adapter).
struct ResponseInfo {
    std::string ResponseId;
    std::string AdSourceId;
    std::string AdSourceName;
};

struct AdError {
    int Code = 0;
    std::string Message;
};

}  // namespace PellimarSDK
