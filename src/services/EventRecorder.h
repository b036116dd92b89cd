#pragma once
#include <string>

#include "services/EventLog.h"

namespace services {

// The local stand-ins for the outside analytics and attribution services. Each keeps its events
// in an EventLog written to a file in the data folder and shown as a state dump member:
// Analytics() -> "analytics.jsonl" / "analytics", Attribution() -> "attribution.jsonl" /
// "attribution". One of each per process; the dump member is registered on first use or by
// RegisterDumps().
class EventRecorder {
public:
    static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
    static constexpr const char* ANALYTICS_MEMBER = "analytics";
    static constexpr const char* ATTRIBUTION_FILE = "attribution.jsonl";
    static constexpr const char* ATTRIBUTION_MEMBER = "attribution";

    static EventRecorder& Analytics();
    static EventRecorder& Attribution();
    // Registers the dump members of both recorders.
    static void RegisterDumps();

    void Record(const std::string& name, EventLog::Json values = EventLog::Json::object()) {
        _log.Append(name, std::move(values));
    }
    const EventLog& Log() const { return _log; }
    const std::string& DumpMember() const { return _dumpMember; }
    // A new run (tests): forget the events kept in memory.
    void Clear() { _log.Clear(); }

private:
    EventRecorder(const char* fileName, const char* label, const char* dumpMember);
    // A recorder that lives for the process (dump producers may run at exit), its member registered.
    static EventRecorder* Create(const char* fileName, const char* label, const char* dumpMember);
    void RegisterDump() const;

    EventLog _log;
    std::string _dumpMember;
};

}  // namespace services
