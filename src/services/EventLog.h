#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

// The shared body of the local analytics and attribution recorders: every event is kept in
// memory for the state dump and appended as one JSON line to a file in the current data
// folder ({"name":..., "values":{...}, "time": real seconds, "clock": local clock text}).
// The file stays open between events and is opened again when the data folder changes; each
// line is flushed as it is written.
// A write failure is logged once per run of failures and never stops the game.
class EventLog {
public:
    using Json = nlohmann::ordered_json;
    struct Entry {
        std::string Name;
        Json Values;      // an object
        double Time = 0;  // real seconds of the running world, 0 without one
        std::string Clock;  // local wall clock, "MM/dd/yyyy HH:mm:ss"
    };

    EventLog(std::string fileName, std::string label);

    void Append(const std::string& name, Json values);
    const std::vector<Entry>& Entries() const { return _entries; }
    // Forgets what this run has recorded (the file is left alone).
    void Clear() { _entries.clear(); }
    // [{"name", "values", "time", "clock"}, ...] in the order sent.
    Json Dump() const;
    static Json EntryToJson(const Entry& e);
    const std::string& FileName() const { return _fileName; }

private:
    bool WriteLine(const std::string& line);
    std::string _fileName;
    std::string _label;
    std::vector<Entry> _entries;
    bool _failing = false;
    // Kept open between events while the data folder stays the same.
    std::ofstream _out;
    std::filesystem::path _openPath;
};

}  // namespace services
