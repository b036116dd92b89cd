/*
 * Turns room records into JSON text and back. VisitMembers names the members once and is driven by
 * three visitors: Writer fills a JSON tree, TextWriter appends the same text directly, and Reader
 * takes values out of a parsed object. Parse checks nesting, builds the tree and passes it to
 * FromJson, which reads record by record through RecordFromJson. A structural fault ends the
 * reading with a reason, while a bad member costs only that member. Serialize has to stay equal to
 * a dump of ToJson, so a change to one output path needs the same change in the other.
 */
#include "room/RoomSaveFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include <nlohmann/detail/conversions/to_chars.hpp>
#include <spdlog/spdlog.h>

#include "engine/store/JsonLimits.h"

namespace {

using Json = nlohmann::ordered_json;

// Every member of a record, in file order. The same list drives writing and reading so
// the two can never disagree.
template <class Record, class F>
void VisitMembers(Record& r, F&& f) {
    // Record is deduced as const for the writers and as mutable for Reader, so one list serves
    // both directions. The order here is the order in the file, and a member not listed is neither
    // saved nor restored.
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
    // JSON has no form for infinity or NaN. Reader refuses a list that contains null, so such a
    // member comes back with its start value.
    if (!std::isfinite(v)) return Json(nullptr);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (ec != std::errc()) return Json(static_cast<double>(v));
    *end = '\0';
    // Reading the short decimal back as a double gives the one that prints as 0.1; widening 0.1f
    // directly would print 0.10000000149011612.
    return Json(std::strtod(buffer, nullptr));
}

struct Writer {
    Json& Out;
    template <class T>
    void operator()(const char* name, const T& value) {
        if constexpr (std::is_enum_v<T>) {
            // Enumerations are stored by number, so renumbering the enumerators changes what
            // existing files mean.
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

// The file's text straight from the records, byte for byte what dumping ToJson's tree gives
// (the save runs on the frame, and building the tree took most of it): members at their
// indent, numbers as the JSON library writes them (floats shortest, "1.0", "null" when not
// finite), strings escaped as it escapes them.
struct TextWriter {
    std::string& Out;
    bool First = true;  // no member of the current record written yet

    // Starts a new line and indents it: level 2 is a record's braces, 3 its members and 4 the
    // numbers in a list, so a member gets 12 spaces.
    void Indent(int level) {
        Out.push_back('\n');
        Out.append(static_cast<size_t>(level * RoomSaveFile::INDENT), ' ');
    }
    template <class T>
    void operator()(const char* name, const T& value) {
        // The comma goes in front of each member but the first, so none is left trailing before
        // the closing brace.
        if (!First) Out.push_back(',');
        First = false;
        Indent(3);
        Out.push_back('"');
        Out.append(name);
        Out.append("\": ");
        Value(value);
    }
    void Value(bool v) { Out.append(v ? "true" : "false"); }
    void Value(int32_t v) {
        // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
        // room and its error code is not looked at.
        char buffer[16];
        Out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
    }
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    void Value(E v) {
        Value(static_cast<int32_t>(v));
    }
    void Value(const std::vector<float>& values) {
        // The library writes an empty list as [] on one line, even when indenting.
        if (values.empty()) {
            Out.append("[]");
            return;
        }
        Out.push_back('[');
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) Out.push_back(',');
            Indent(4);
            Float(values[i]);
        }
        Indent(3);
        Out.push_back(']');
    }
    // Shares FloatToJson with the tree path, then formats the resulting double with the library's
    // own routine. Both are needed for equal text: std::to_chars would write 1 where the library
    // writes 1.0.
    void Float(float v) {
        const Json shortest = FloatToJson(v);
        if (shortest.is_null()) {
            Out.append("null");
            return;
        }
        char buffer[64];
        Out.append(buffer, nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, shortest.get<double>()));
    }
    void Value(const std::string& v) {
        if (std::any_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            Out.append(Json(v).dump());  // UTF-8: the library checks and writes it
            return;
        }
        Out.push_back('"');
        for (char c : v) {
            switch (c) {
                case '"': Out.append("\\\""); break;
                case '\\': Out.append("\\\\"); break;
                case '\b': Out.append("\\b"); break;
                case '\f': Out.append("\\f"); break;
                case '\n': Out.append("\\n"); break;
                case '\r': Out.append("\\r"); break;
                case '\t': Out.append("\\t"); break;
                default:
                    if (static_cast<unsigned char>(c) <= 0x1F) {
                        static constexpr char HEX[] = "0123456789abcdef";
                        Out.append("\\u00");
                        Out.push_back(HEX[(c >> 4) & 0xF]);
                        Out.push_back(HEX[c & 0xF]);
                    } else {
                        Out.push_back(c);
                    }
            }
        }
        Out.push_back('"');
    }
};

// An integer from any JSON number form that names one exactly (1, 1.0, 1e0).
std::optional<int32_t> ReadInt(const Json& v) {
    if (v.is_number_integer()) {
        // The library counts unsigned values as integers too, so this case is told apart first.
        // The limit is compared before narrowing, or 4294967295 would turn into -1.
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
        // The value must be whole and in range before the cast, because converting a double that
        // does not fit an int32_t is undefined. So 1e0 gives 1, while 1.5 and 3e9 are refused.
        if (!std::isfinite(d) || std::floor(d) != d) return std::nullopt;
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

// Fills one record from one object. Each Read overload writes to its target only on success, which
// is what lets a refused member keep its start value; Index serves the log alone.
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
        // No conversion from other kinds: 1 or "true" in the file is refused for a boolean member.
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
        // Takes whatever int32_t the file holds; whether it is one of the enumerators is not
        // tested here.
        out = static_cast<E>(*n);
        return true;
    }
    static bool Read(const Json& v, std::vector<float>& out) {
        if (!v.is_array()) return false;
        // Collected in a list of its own, so a bad element halfway through leaves the target
        // untouched. The number of elements is not checked here.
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
    // The caller may pass no string when the reason does not matter.
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

Json RoomSaveFile::RecordToJson(const ItemData& record) {
    // The ordered JSON type keeps insertion order, so the members stay in VisitMembers' order.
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

std::string RoomSaveFile::Serialize(const AllData& data) {
    const auto& records = data.AllStoredData;
    std::string out;
    // Only an estimate to spare reallocations; longer text still grows the string as needed.
    out.reserve(64 + records.size() * BYTES_PER_RECORD);
    // This literal and the two closing ones spell out one level of INDENT by hand, so they have to
    // change along with it.
    out.append("{\n    \"AllStoredData\": [");
    for (size_t i = 0; i < records.size(); ++i) {
        // A new writer for each record starts with First set, so its first member gets no comma.
        // VisitMembers takes it by reference, which carries First from member to member.
        TextWriter writer{out};
        if (i > 0) out.push_back(',');
        writer.Indent(2);
        out.push_back('{');
        VisitMembers(records[i], writer);
        writer.Indent(2);
        out.push_back('}');
    }
    // No records must give [] with nothing between the brackets, as the library's dump does.
    if (records.empty()) out.push_back(']');
    else out.append("\n    ]");
    out.append("\n}");
    return out;
}

ItemData RoomSaveFile::RecordFromJson(const Json& json, int index) {
    ItemData record;
    // Anything but an object yields a record of start values; FromJson refuses those before
    // calling, so its positions stay reliable.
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
        // Skipping the record instead would move each later one up a position and match it to the
        // wrong template.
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
    // Runs on the raw text, so deeply nested input is turned away before a tree is built from it.
    if (!engine::JsonLimits::NestingAtMost(text, MAX_NESTING)) {
        Fail(error, "it nests deeper than a room file does");
        return std::nullopt;
    }
    // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
    // before the result is used.
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        Fail(error, "not valid JSON");
        return std::nullopt;
    }
    return FromJson(json, error);
}
