#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace PellimarSDK {

// Typed reads of the remote variables from the stored settings, with the configuration
// asset's default while nothing is stored. A key the asset does not list reads as 0 / false /
// none and logs a warning.
class PL_Data {
public:
    static constexpr const char* AF_INTER_DISPLAYED_TIMES_KEY = "af_inters_displayed_times";
    static constexpr const char* MEDIATION_ENABLE_AD_KEY = "mediation_enable_ad";

    static int GetIntData(std::string_view key);
    static bool GetBoolData(std::string_view key);
    static std::optional<std::string> GetStringData(std::string_view key);

    // Interstitials opened so far, all launches.
    static int AFInterDisplayedTime();
    static void SetAFInterDisplayedTime(int value);
    static bool MediationEnableAd();
    static void SetMediationEnableAd(bool value);
};

}  // namespace PellimarSDK
