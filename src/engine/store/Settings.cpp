/*
 * Keeps typed key/value settings in memory and moves them to and from one JSON file. Loading
 * checks size, nesting, syntax and value types in turn and takes over the values only when the
 * whole file passes; otherwise the file is moved aside, or saving is blocked if that fails.
 * Setters and deletions raise a revision count, and a successful Save records the count it wrote,
 * which is how unsaved changes are known. Getters, listing and dumping work on the map alone.
 */
#include "engine/store/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/store/JsonLimits.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<Settings> s_instance;

// Turns one stored JSON value into a setting; false for any type we never write.
bool ToValue(const nlohmann::json& json, Settings::Value& out) {
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind has its own range check. 3000000000 is above the int maximum of 2147483647 and is
    // refused instead of wrapping to a negative number.
    if (json.is_number_integer()) {
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return false;
            }
            out = static_cast<int>(value);
            return true;
        }
        const auto value = json.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    if (json.is_number_float()) {
        const double value = json.get<double>();
        // The range is checked before the cast, since a double such as 1e39 does not fit in a
        // float.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
            return false;
        }
        out = static_cast<float>(value);
        return true;
    }
    if (json.is_string()) {
        out = json.get<std::string>();
        return true;
    }
    return false;
}

} // namespace

Settings::Settings(fs::path folder) : _folder(std::move(folder)) {
    Load();
}

Settings& Settings::Instance() {
    if (!s_instance) {
        s_instance = std::make_unique<Settings>(DataFolder::Current());
    }
    return *s_instance;
}

// The earlier instance is destroyed without being saved, so a reference kept from Instance() must
// not be used after this call.
void Settings::Install(std::unique_ptr<Settings> settings) {
    s_instance = std::move(settings);
}

void Settings::Load() {
    const fs::path file = FilePath();
    Files::RemoveStaleTemps(file);
    // A missing file is no problem to report: the set stays empty and saving stays allowed.
    if (!Files::Exists(file)) {
        return;
    }

    std::string problem;
    const std::optional<std::string> bytes = Files::ReadFile(file, MAX_FILE_BYTES, &problem);
    Map loaded;
    if (!bytes) {
        // problem says why
    } else if (!JsonLimits::NestingAtMost(*bytes, MAX_NESTING)) {
        problem = "it nests deeper than a settings file does";
    } else {
        // With exceptions switched off, the parser reports bad text as a discarded value.
        nlohmann::json root = nlohmann::json::parse(*bytes, nullptr, false);
        if (root.is_discarded()) {
            problem = "it is not valid JSON";
        } else if (!root.is_object()) {
            problem = "it is not a JSON object";
        } else {
            // Values gather in a local map, and one unusable value rejects the whole file. Keeping
            // only the good keys would let the next Save drop the others for good.
            for (const auto& [key, json] : root.items()) {
                Value value;
                if (!ToValue(json, value)) {
                    problem = "key '" + key + "' holds a value of the wrong type";
                    break;
                }
                loaded.emplace(key, std::move(value));
            }
        }
    }

    if (problem.empty()) {
        // Loading leaves both revision counts at 0, so a freshly loaded set has no unsaved
        // changes.
        _values = std::move(loaded);
        return;
    }
    spdlog::error("Settings: {} is unusable ({}); starting with defaults", file.string(), problem);
    // Once the file is moved aside its name is free and Save may write a new one. If the move
    // fails, the block lasts as long as this object, because nothing clears it.
    if (!Files::MoveAside(file)) {
        _saveBlocked = true;
        spdlog::error("Settings: {} stays in place, so settings will not be saved over it", file.string());
    }
}

// The map's hash and comparison accept a string_view, so a lookup builds no temporary string.
// get_if gives null for another type, without conversion: a stored int 3 read through GetFloat
// yields the default. The pointer refers into the map, so it must not be kept across a deletion.
template <class T>
const T* Settings::Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

// The new value may have another type than the old one. The revision rises even when the value is
// the same, so setting a key again counts as an unsaved change.
void Settings::Put(std::string_view key, Value value) {
    ++_revision;
    const auto it = _values.find(key);
    if (it != _values.end()) {
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
}

void Settings::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void Settings::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        spdlog::warn("Settings: refusing to store a non-finite number under '{}'", key);
        return;
    }
    Put(key, value);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool Settings::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void Settings::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    // Deleting an absent key changes nothing and leaves the revision alone, so it does not cause a
    // save.
    if (it != _values.end()) {
        _values.erase(it);
        ++_revision;
    }
}

void Settings::DeleteAll() {
    _values.clear();
    ++_revision;
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& entry : _values) {
        keys.push_back(entry.first);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void Settings::ForEach(const std::function<void(const std::string&, const Value&)>& visit) const {
    // The walk uses a sorted copy of the keys but looks each one up in the live map, so visit must
    // not delete a key that is still to come.
    for (const std::string& key : Keys()) {
        visit(key, _values.find(key)->second);
    }
}

nlohmann::ordered_json Settings::Dump() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // The keys are unique already, so each is appended without the insertion-ordered map's
    // search for it (which made a save take time growing with the square of the count).
    auto& members = static_cast<nlohmann::ordered_json::object_t::Container&>(
        out.get_ref<nlohmann::ordered_json::object_t&>());
    members.reserve(_values.size());
    ForEach([&members](const std::string& key, const Value& value) {
        // Each value is stored with its own type. A float of 2 is written as 2.0, so it loads as a
        // float again and not as an int.
        std::visit([&](const auto& v) { members.emplace_back(key, nlohmann::ordered_json(v)); }, value);
    });
    return out;
}

bool Settings::Save() {
    if (_saveBlocked) {
        spdlog::error("Settings: not saving, an unreadable {} is still in place", FilePath().string());
        return false;
    }
    if (!Files::MakeFolder(_folder)) {
        return false;
    }
    // Text that is not UTF-8 is written with replacement characters rather than failing the whole save.
    const std::string bytes = Dump().dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!Files::AtomicWrite(FilePath(), bytes)) {
        return false;
    }
    // Only a completed write moves this mark. With revision 5 and saved revision 3, a failed write
    // leaves them unequal, and a later Save can try again.
    _savedRevision = _revision;
    return true;
}

} // namespace engine
