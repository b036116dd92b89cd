#pragma once
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace services {

// The scripted answers of the local test-ad network, read from "test_ads.json" in the data
// folder. Every ad unit id gets the "default" answer, overridden field by field by its entry
// under "units". Without the file every request fills after a short delay. A field of the
// wrong type or out of range is refused with a log line and the default kept; a file that
// does not parse is logged and the defaults apply (the file is left as it is).
class TestAdConfig {
public:
    static constexpr const char* FILE_NAME = "test_ads.json";

    enum class Result { FILL, NO_FILL, ERROR, NEVER };

    struct Unit {
        Result Answer = Result::FILL;
        double Delay = 0.5;          // real seconds before the load answers
        bool CanShow = true;         // false: loads, but the ad says it cannot be shown
        bool FailToShow = false;     // the show fails ("failed to show" event)
        long long ValueMicros = 1500;  // paid value of one impression
        std::string Currency = "USD";
        int Reward = 1;              // reward amount of a rewarded ad
        double Expiry = 3600;        // real seconds a loaded ad stays showable; 0 or less: never expires
        std::string AdSourceName = "Test network";
        std::string AdSourceId = "5450213213286189855";
    };

    TestAdConfig() = default;
    // Reads folder/test_ads.json (a missing file gives the defaults).
    static TestAdConfig Load(const std::filesystem::path& folder);
    // From parsed JSON; `label` names the source in log lines.
    static TestAdConfig FromJson(const nlohmann::json& json, const std::string& label);

    const Unit& For(const std::string& adUnitId) const;
    const Unit& Default() const { return _default; }
    // Real seconds a full-screen test ad stays before it counts as watched (reward earned).
    double PanelSeconds() const { return _panelSeconds; }
    // Real seconds after which a shown full-screen test ad closes itself; 0: only the close button.
    double AutoClose() const { return _autoClose; }
    // "file", "missing" or "unreadable".
    const std::string& Source() const { return _source; }

    static const char* ResultName(Result r);
    nlohmann::ordered_json Dump() const;

private:
    static Unit ReadUnit(const nlohmann::json& json, Unit base, const std::string& where);

    Unit _default;
    std::map<std::string, Unit> _units;
    double _panelSeconds = 3;
    double _autoClose = 0;
    std::string _source = "missing";
};

}  // namespace services
