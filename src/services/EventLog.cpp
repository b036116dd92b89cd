/*
 * Stamps each event with world time and wall clock, writes it as one line to the file, then keeps
 * it in memory. The memory copy is made whether or not the write worked, so Dump can show events
 * that the file lacks.
 */
#include "services/EventLog.h"

#include <fstream>

#include <spdlog/spdlog.h>

#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/time/LocalClock.h"

namespace services {

EventLog::EventLog(std::string fileName, std::string label)
    : _fileName(std::move(fileName)), _label(std::move(label)) {}

EventLog::Json EventLog::EntryToJson(const Entry& e) {
    Json j = Json::object();
    j["name"] = e.Name;
    j["values"] = e.Values;
    j["time"] = e.Time;
    j["clock"] = e.Clock;
    return j;
}

EventLog::Json EventLog::Dump() const {
    Json out = Json::array();
    for (const Entry& e : _entries) out.push_back(EntryToJson(e));
    return out;
}

void EventLog::Append(const std::string& name, Json values) {
    Entry e;
    e.Name = name;
    e.Values = values.is_object() ? std::move(values) : Json::object();
    if (engine::World* w = engine::World::Current()) e.Time = w->Clock().RealTime;
    e.Clock = engine::LocalClock::FormatInvariant(engine::LocalClock::Now());
    WriteLine(EntryToJson(e).dump());
    _entries.push_back(std::move(e));
}

bool EventLog::WriteLine(const std::string& line) {
    const auto path = engine::DataFolder::Current() / _fileName;
    std::error_code ec;
    // A file removed or moved away since (a new data folder at the same place) is opened anew.
    if (!_out.is_open() || path != _openPath || !_out || !std::filesystem::exists(path, ec)) {
        // Closing a stream that is not open sets its fail bit, so clear comes before the reopen.
        // Append mode keeps the lines already in the file.
        _out.close();
        _out.clear();
        _out.open(path, std::ios::app | std::ios::binary);
        _openPath = path;
    }
    if (_out) {
        _out << line << '\n';
        _out.flush();
    }
    // The flush above brings a write error into the stream state. Fail, fail, success, fail warns
    // on the first and fourth only; lost lines are not written later.
    if (!_out) {
        _out.close();
        if (!_failing) spdlog::warn("{}: cannot append to {}; events are kept in memory only", _label, path.string());
        _failing = true;
        return false;
    }
    _failing = false;
    return true;
}

}  // namespace services
