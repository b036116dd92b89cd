/*
 * Gives a type's display name and derives the typed defaults from the default text.
 */
#include "sdk/RemoteConfigData.h"

#include "sdk/PL_Utils.h"

namespace PellimarSDK {

const char* RemoteConfigData::TypeName(DATA_TYPE type) {
    switch (type) {
        case DATA_TYPE::NUMBER: return "Number";
        case DATA_TYPE::BOOLEAN: return "Boolean";
        case DATA_TYPE::STRING: return "String";
    }
    return "Number";
}

void RemoteConfigData::Prepare() {
    // Both forms are filled whatever the Type: "true" gives 0 and true.
    IntDefault = PL_Utils::ParseInt(DefaultValue).value_or(0);
    BoolDefault = PL_Utils::StringToBool(DefaultValue);
}

}  // namespace PellimarSDK
