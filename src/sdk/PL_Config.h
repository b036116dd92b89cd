/*
 * Gathers the SDK layer's version values and its key and event strings as compile-time constants,
 * with no state or behavior of its own. Some strings are spelled out again where they are used:
 * PL_Data declares two of them as settings keys, and Rewarded passes its three event names as
 * literals. A string changed here therefore does not reach those places by itself.
 */
#pragma once

namespace PellimarSDK {

// The SDK layer's constants: its version and the names it shares with the services.
struct PL_Config {
    static constexpr const char* VERSION_NAME = "1.1.10";
    static constexpr int VERSION_CODE = 10;
    static constexpr const char* EXTERNAL_DEPENDENCY_VERSION = "1.2.175";
    static constexpr const char* FIREBASE_ADS_INTER_TIME = "ads_interval";
    static constexpr const char* FIREBASE_RESUME_ADS = "resume_ads";
    static constexpr const char* FIREBASE_RATING_POPUP = "rating_popup";
    static constexpr const char* FIREBASE_RATING_LOCATION = "rating_location";
    static constexpr const char* AF_AOA_DISPLAYED = "af_aoa_displayed";
    static constexpr const char* AF_INTER_ELIGIBLE = "af_inters_ad_eligible";
    static constexpr const char* AF_INTER_API_CALLED = "af_inters_api_called";
    static constexpr const char* AF_INTER_DISPLAYED = "af_inters_displayed";
    static constexpr const char* AF_REWARD_ELIGIBLE = "af_rewarded_ad_eligible";
    static constexpr const char* AF_REWARD_API_CALLED = "af_rewarded_api_called";
    static constexpr const char* AF_REWARD_DISPLAYED = "af_rewarded_ad_displayed";
    // Same text as PL_Data::AF_INTER_DISPLAYED_TIMES_KEY, under which the count is stored.
    static constexpr const char* AF_INTER_DISPLAYED_TIMES = "af_inters_displayed_times";
    static constexpr const char* AF_BANNER_DISPLAYED = "af_banner_displayed";
    static constexpr const char* PL_MEDIATION_INTERGRATED = "PL_MEDIATION_INTERGRATED";
    static constexpr const char* PL_MEDIATION_APS_INTERGRATED = "PL_MEDIATION_APS_INTERGRATED";
    // Same text as PL_Data::MEDIATION_ENABLE_AD_KEY.
    static constexpr const char* MEDIATION_ENABLE_AD = "mediation_enable_ad";
};

}  // namespace PellimarSDK
