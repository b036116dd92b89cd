#pragma once
#include <string>

#include "services/EventLog.h"

namespace services {

// The local stand-in for the outside attribution service: events go to "attribution.jsonl" in the
// data folder and to the state dump member "attribution". One per process (Instance());
// the dump member is registered on first use or by RegisterDump().
class AttributionRecorder {
public:
    static constexpr const char* FILE_NAME = "attribution.jsonl";
    static constexpr const char* DUMP_MEMBER = "attribution";

    static AttributionRecorder& Instance();
    static void RegisterDump();

    void Record(const std::string& name, EventLog::Json values = EventLog::Json::object()) {
        _log.Append(name, std::move(values));
    }
    const EventLog& Log() const { return _log; }
    // A new run (tests): forget the events kept in memory.
    void Clear() { _log.Clear(); }

private:
    AttributionRecorder();
    EventLog _log;
};

}  // namespace services
