#pragma once
#include <nlohmann/json.hpp>

// A behaviour beside an item (on its node or on a part of it) that keeps a state of its own
// worth showing to automation: a chest open or shut, the cookie's step, a dispenser's count,
// a piano playing or locked. The room dump reaches it through this interface only, so room
// code never names a prop. The dump writes {"class": <component class>, ...fields} under
// the item's "prop".
class ItemStateCompanion {
public:
    virtual ~ItemStateCompanion() = default;
    // Adds this companion's fields that matter ("open", "step", "count", "playing",
    // "locked", ...) to `out`; the class name is written by the dump.
    virtual void DumpState(nlohmann::ordered_json& out) const { (void)out; }
};
