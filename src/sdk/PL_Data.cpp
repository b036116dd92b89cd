/*
 * Answers typed reads in two steps: the key is looked up in the configuration asset through
 * FirebaseManager, then the stored setting is read with the asset's default as fallback. Two
 * further values, the interstitial count and the mediation switch, skip the asset and use fixed
 * settings keys.
 */
#include "sdk/PL_Data.h"

#include "engine/store/Settings.h"
#include "sdk/FirebaseManager.h"
#include "sdk/PL_Utils.h"

namespace PellimarSDK {

namespace {
// Does not compare the entry's Type with the getter that asks, so the caller must pick the
// matching one.
const RemoteConfigData* Find(std::string_view key) {
    const RemoteConfigData* data = FirebaseManager::GetRemoteConfigData(key);
    if (!data)
        PL_Utils::Log(std::string("Fetching Remote Config Data Key ") + std::string(key) + " not found!",
                      PL_Utils::LogType::Warning);
    return data;
}
}  // namespace

int PL_Data::GetIntData(std::string_view key) {
    const RemoteConfigData* data = Find(key);
    return data ? engine::Settings::Instance().GetInt(data->VariableName, data->IntDefault) : 0;
}

bool PL_Data::GetBoolData(std::string_view key) {
    const RemoteConfigData* data = Find(key);
    // Booleans are kept as integers and only 1 counts as true; a stored 2 reads as false.
    return data && engine::Settings::Instance().GetInt(data->VariableName, PL_Utils::BoolToInt(data->BoolDefault)) == 1;
}

std::optional<std::string> PL_Data::GetStringData(std::string_view key) {
    const RemoteConfigData* data = Find(key);
    if (!data) return std::nullopt;
    return engine::Settings::Instance().GetString(data->VariableName, data->DefaultValue);
}

int PL_Data::AFInterDisplayedTime() { return engine::Settings::Instance().GetInt(AF_INTER_DISPLAYED_TIMES_KEY, 0); }

void PL_Data::SetAFInterDisplayedTime(int value) {
    engine::Settings::Instance().SetInt(AF_INTER_DISPLAYED_TIMES_KEY, value);
}

bool PL_Data::MediationEnableAd() {
    // The default of 1 leaves mediation enabled until a value is stored.
    return PL_Utils::IntToBool(engine::Settings::Instance().GetInt(MEDIATION_ENABLE_AD_KEY, 1));
}

void PL_Data::SetMediationEnableAd(bool value) {
    engine::Settings::Instance().SetInt(MEDIATION_ENABLE_AD_KEY, PL_Utils::BoolToInt(value));
}

}  // namespace PellimarSDK
