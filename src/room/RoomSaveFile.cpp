#include "room/RoomSaveFile.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include <spdlog/spdlog.h>

#include "engine/store/JsonLimits.h"

namespace {

using Json = nlohmann::ordered_json;

// Every member of a record, in file order. The same list drives writing and reading so
// the two can never disagree.
template <class Record, class F>
void VisitMembers(Record& r, F&& f) {
    f("Id", r.Id);
    f("Type", r.Type);
    f("Name", r.Name);
    f("Position", r.Position);
    f("Scale", r.Scale);
    f("Rotation", r.Rotation);
    f("LayerId", r.LayerId);
    f("IsDrag", r.IsDrag);
    f("IdLipTick", r.IdLipTick);
    f("IdDying", r.IdDying);
    f("IdHairColor", r.IdHairColor);
    f("Level", r.Level);
    f("Type_Emotion", r.Type_Emotion);
    f("Type_Anim", r.Type_Anim);
    f("IdHat", r.IdHat);
    f("IdEyes", r.IdEyes);
    f("IsHoldedRight", r.IsHoldedRight);
    f("IsHoldedLeft", r.IsHoldedLeft);
    f("IsDollHolding", r.IsDollHolding);
    f("IdAccHand", r.IdAccHand);
    f("IsEatable", r.IsEatable);
    f("IdEmotion", r.IdEmotion);
    f("IdDress", r.IdDress);
    f("IsHolding", r.IsHolding);
    f("IsRightHand", r.IsRightHand);
    f("IdDollHolder", r.IdDollHolder);
    f("IdDoll", r.IdDoll);
    f("IdParent", r.IdParent);
    f("IsDestroy", r.IsDestroy);
    f("IsDressUp", r.IsDressUp);
    f("IsStage", r.IsStage);
    f("IdSpriteFlour", r.IdSpriteFlour);
    f("StepFlour", r.StepFlour);
    f("StepEgg", r.StepEgg);
    f("IsMoveTrain", r.IsMoveTrain);
    f("IsOnTrain", r.IsOnTrain);
}

// A float as the shortest decimal that reads back as the same float, so 0.1f is written
// "0.1" rather than the double nearest to it.
Json FloatToJson(float v) {
    if (!std::isfinite(v)) return Json(nullptr);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (ec != std::errc()) return Json(static_cast<double>(v));
    *end = '\0';
    return Json(std::strtod(buffer, nullptr));
}

struct Writer {
    Json& Out;
    template <class T>
    void operator()(const char* name, const T& value) {
        if constexpr (std::is_enum_v<T>) {
            Out[name] = static_cast<int32_t>(value);
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
            Json array = Json::array();
            for (float f : value) array.push_back(FloatToJson(f));
            Out[name] = std::move(array);
        } else {
            Out[name] = value;
        }
    }
};

// An integer from any JSON number form that names one exactly (1, 1.0, 1e0).
std::optional<int32_t> ReadInt(const Json& v) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<int32_t>::max())) return std::nullopt;
            return static_cast<int32_t>(u);
        }
        auto i = v.get<long long>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(i);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d) return std::nullopt;
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

struct Reader {
    const Json& In;
    int Index;
    template <class T>
    void operator()(const char* name, T& value) {
        auto it = In.find(name);
        if (it == In.end()) return;  // an older build did not write it: keep the start value
        if (!Read(*it, value))
            spdlog::warn("Room file: record {} member \"{}\" is not a {}; its start value is kept", Index, name,
                         Kind<T>());
    }

    template <class T>
    static const char* Kind() {
        if constexpr (std::is_same_v<T, bool>) return "boolean";
        else if constexpr (std::is_same_v<T, std::string>) return "string";
        else if constexpr (std::is_same_v<T, std::vector<float>>) return "list of numbers";
        else return "whole number";
    }

    static bool Read(const Json& v, bool& out) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    }
    static bool Read(const Json& v, std::string& out) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    }
    static bool Read(const Json& v, int32_t& out) {
        auto n = ReadInt(v);
        if (!n) return false;
        out = *n;
        return true;
    }
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    static bool Read(const Json& v, E& out) {
        auto n = ReadInt(v);
        if (!n) return false;
        out = static_cast<E>(*n);
        return true;
    }
    static bool Read(const Json& v, std::vector<float>& out) {
        if (!v.is_array()) return false;
        std::vector<float> values;
        values.reserve(v.size());
        for (const Json& e : v) {
            if (!e.is_number()) return false;
            const double d = e.get<double>();
            if (!std::isfinite(d)) return false;
            values.push_back(static_cast<float>(d));
        }
        out = std::move(values);
        return true;
    }
};

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

Json RoomSaveFile::RecordToJson(const ItemData& record) {
    Json out = Json::object();
    VisitMembers(record, Writer{out});
    return out;
}

Json RoomSaveFile::ToJson(const AllData& data) {
    Json records = Json::array();
    for (const ItemData& r : data.AllStoredData) records.push_back(RecordToJson(r));
    Json out = Json::object();
    out["AllStoredData"] = std::move(records);
    return out;
}

std::string RoomSaveFile::Serialize(const AllData& data) { return ToJson(data).dump(INDENT); }

ItemData RoomSaveFile::RecordFromJson(const Json& json, int index) {
    ItemData record;
    if (json.is_object()) VisitMembers(record, Reader{json, index});
    return record;
}

std::optional<AllData> RoomSaveFile::FromJson(const Json& json, std::string* error) {
    if (!json.is_object()) {
        Fail(error, "the top level is not an object");
        return std::nullopt;
    }
    auto it = json.find("AllStoredData");
    if (it == json.end() || !it->is_array()) {
        Fail(error, "\"AllStoredData\" is missing or not a list");
        return std::nullopt;
    }
    AllData data;
    data.AllStoredData.reserve(it->size());
    int index = 0;
    for (const Json& r : *it) {
        if (!r.is_object()) {
            Fail(error, "record " + std::to_string(index) + " is not an object");
            return std::nullopt;
        }
        data.AllStoredData.push_back(RecordFromJson(r, index));
        ++index;
    }
    return data;
}

std::optional<AllData> RoomSaveFile::Parse(std::string_view text, std::string* error) {
    if (!engine::JsonLimits::NestingAtMost(text, MAX_NESTING)) {
        Fail(error, "it nests deeper than a room file does");
        return std::nullopt;
    }
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        Fail(error, "not valid JSON");
        return std::nullopt;
    }
    return FromJson(json, error);
}
