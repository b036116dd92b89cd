#pragma once
#include <optional>
#include <string>

namespace PellimarSDK {

// One remote variable: its key (in the remote-config service and in the stored settings),
// its type and the default used while nothing is stored under the key. Numbers may carry a
// range; a remote value outside it is refused and the stored value kept.
struct RemoteConfigData {
    enum class DATA_TYPE : int { NUMBER = 0, BOOLEAN = 1, STRING = 2 };

    std::string VariableName;
    DATA_TYPE Type = DATA_TYPE::NUMBER;
    std::string DefaultValue;
    std::optional<int> Min;  // NUMBER only
    std::optional<int> Max;

    // The default as read: whole number (0 when the literal is not one), "true" in any case, text.
    int IntDefault = 0;
    bool BoolDefault = false;

    static const char* TypeName(DATA_TYPE type);
    // Fills IntDefault and BoolDefault from DefaultValue.
    void Prepare();
    bool InRange(int value) const { return (!Min || value >= *Min) && (!Max || value <= *Max); }
};

}  // namespace PellimarSDK
