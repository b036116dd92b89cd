/*
 * Builds the SDK layer's section of the state dump. Register hands the dump a function that calls
 * Collect, which reads the remote values through PL_Data and asks each existing manager for its
 * own Dump. A manager that does not exist is shown as null, or as "not made" for analytics, so the
 * member names stay the same in each dump.
 */
#include "sdk/SdkStateDump.h"

#include "engine/scene/StateDump.h"
#include "engine/store/Settings.h"
#include "sdk/AdMobBanner.h"
#include "sdk/AdScreensHost.h"
#include "sdk/AdStack.h"
#include "sdk/AppOpenAdManager.h"
#include "sdk/FirebaseManager.h"
#include "sdk/MediationManager.h"
#include "sdk/PL_Data.h"
#include "sdk/UMPManager.h"

namespace PellimarSDK {

namespace {
using Json = nlohmann::ordered_json;

// Gives an empty object when there is no configuration. Members follow the asset's order, since
// Json is the ordered variant.
Json RemoteValues() {
    Json out = Json::object();
    auto config = FirebaseManager::RemoteConfig();
    if (!config) return out;
    const engine::Settings& store = engine::Settings::Instance();
    for (const RemoteConfigData& d : config->Data()) {
        Json v;
        // Going through the PL_Data getters makes the dump show what a caller of those getters
        // would read, defaults included.
        switch (d.Type) {
            case RemoteConfigData::DATA_TYPE::NUMBER: v["value"] = PL_Data::GetIntData(d.VariableName); break;
            case RemoteConfigData::DATA_TYPE::BOOLEAN: v["value"] = PL_Data::GetBoolData(d.VariableName); break;
            case RemoteConfigData::DATA_TYPE::STRING: v["value"] = PL_Data::GetStringData(d.VariableName).value_or(""); break;
        }
        // Stored values come from the last copy of a fetch (this run or an earlier one).
        v["source"] = store.HasKey(d.VariableName) ? "stored" : "default";
        out[d.VariableName] = std::move(v);
    }
    return out;
}
}  // namespace

Json SdkStateDump::Collect() {
    Json out;
    out["remote"] = RemoteValues();
    // IfExists rather than Instance, here and below, because Instance may create the manager and a
    // dump should only observe.
    const FirebaseManager* firebase = FirebaseManager::IfExists();
    out["analytics"] = firebase ? firebase->Dump() : Json{{"ready", FirebaseManager::IsReady()}, {"state", "not made"}};
    const UMPManager* ump = UMPManager::IfExists();
    out["consent"] = ump ? ump->Dump() : Json(nullptr);
    const MediationManager* mediation = MediationManager::IfExists();
    out["mediation"] = mediation ? mediation->Dump() : Json(nullptr);
    const AppOpenAdManager* appOpen = AppOpenAdManager::IfExists();
    out["appOpen"] = appOpen ? appOpen->Dump() : Json(nullptr);
    const AdMobBanner* collapsible = AdMobBanner::IfExists();
    out["collapsibleBanner"] = collapsible ? collapsible->Dump() : Json(nullptr);
    IAdScreens* screens = AdStack::Screens();
    // No screens object counts as not showing.
    out["adsBreakShowing"] = screens && screens->IsAdsBreakShowing();
    return out;
}

// Collect runs when the function is called, not at registration, so the values are current.
void SdkStateDump::Register() { engine::StateDump::Register(MEMBER, [] { return Collect(); }); }

}  // namespace PellimarSDK
