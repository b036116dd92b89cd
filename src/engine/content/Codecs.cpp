/*
 * Turns JSON values into engine values and stops at the first mismatch, which goes to the
 * ParseContext. ParseStruct() matches each key to a field and hands the value to that field's
 * codec together with the field's address. References are not resolved here: ParseRefPath() only
 * leaves the slot and path with the context. Structs and number lists are written in place as they
 * are read, so a failed parse can leave the target partly filled.
 */
#include "engine/content/Codecs.h"

namespace engine::codec_detail {

// The article is part of each text because callers put it straight after "got".
std::string JsonKind(const ordered_json& v) {
    switch (v.type()) {
        case ordered_json::value_t::null: return "null";
        case ordered_json::value_t::boolean: return "a boolean";
        case ordered_json::value_t::string: return "a string";
        case ordered_json::value_t::array: return "a list";
        case ordered_json::value_t::object: return "an object";
        case ordered_json::value_t::number_float: return "a fractional number";
        // Signed and unsigned integers both end up here.
        default: return v.is_number() ? "a number" : "an unknown value";
    }
}

// The out array needs room for maxCount floats. Entries past the end of a shorter list are left as
// they were: with 2 to 3 allowed, [5, 6] sets out[0] and out[1] and does not touch out[2].
bool ParseVec(const ordered_json& v, float* out, size_t minCount, size_t maxCount, ParseContext& ctx) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
        return ctx.Fail("expected a list of " +
                        (minCount == maxCount ? std::to_string(minCount)
                                              : std::to_string(minCount) + " to " + std::to_string(maxCount)) +
                        " numbers, got " + JsonKind(v));
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return ctx.Fail("expected a number at [" + std::to_string(i) + "]");
        out[i] = v[i].get<float>();
    }
    return true;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Collects the components in a local array, so out changes only when the whole colour is valid.
bool ParseColor(const ordered_json& v, Color& out, ParseContext& ctx) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        float c[4] = {1, 1, 1, 1};
        // Each pass reads two digits after the '#'. In "#FF8000" the pass with i = 1 reads "80",
        // which is 8 * 16 + 0 = 128 and gives about 0.502. Seven characters end the loop after
        // three passes, so alpha keeps its default of 1.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return ctx.Fail("bad hex digit in colour \"" + s + "\"");
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    // A list of three leaves alpha at 1, so [1, 0, 0] is opaque red.
    float c[4] = {1, 1, 1, 1};
    if (!v.is_array() || v.size() < 3 || v.size() > 4)
        return ctx.Fail("expected a colour [r, g, b, a] or \"#RRGGBB(AA)\", got " + JsonKind(v));
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return ctx.Fail("expected a number at [" + std::to_string(i) + "]");
        c[i] = v[i].get<float>();
        if (c[i] < 0 || c[i] > 1) return ctx.Fail("colour components go from 0 to 1");
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// The caller fills in the rest of ref; only its Path is set here. A path that is not empty leaves
// the slot itself untouched.
bool ParseRefPath(const ordered_json& v, RefBase* slot, PendingRef ref, ParseContext& ctx) {
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
        // Explicitly empty: remembered so that an override can clear an inherited reference.
        slot->Reset();
        ref.Path.clear();
        ctx.AddRef(slot, std::move(ref));
        return true;
    }
    if (!v.is_string()) return ctx.Fail("expected a reference path, got " + JsonKind(v));
    ref.Path = v.get<std::string>();
    // A '#' in the path marks a component, which a slot that wants a node cannot take.
    if (ref.WantsNode && ref.Path.find('#') != std::string::npos)
        return ctx.Fail("a node reference cannot name a component: \"" + ref.Path + "\"");
    ctx.AddRef(slot, std::move(ref));
    return true;
}

bool ParseStruct(const StructInfo& info, const ordered_json& v, void* target, ParseContext& ctx) {
    if (!v.is_object()) return ctx.Fail("expected an object (" + info.Name + "), got " + JsonKind(v));
    // Only keys present in the JSON are visited, so an absent field keeps the value the target
    // already had.
    for (auto& [key, value] : v.items()) {
        const FieldInfo* field = info.FindField(key);
        if (!field) return ctx.Fail("unknown field '" + key + "' of " + info.Name);
        ParseContext::Scope scope(ctx, key);
        if (!field->Codec->Parse(value, field->Access(target), ctx)) return false;
    }
    return true;
}

void VisitStructRefs(const StructInfo& info, void* target, const RefVisitor& fn) {
    for (auto& f : info.Fields)
        if (f.Codec->HasRefs()) f.Codec->VisitRefs(f.Access(target), fn);
}

bool StructHasRefs(const StructInfo& info) {
    for (auto& f : info.Fields)
        if (f.Codec->HasRefs()) return true;
    return false;
}

// A null info means that the enum has no registered names; numbers still work then, and typeName
// serves the error text.
bool ParseEnum(const EnumInfo* info, const char* typeName, const ordered_json& v, long long& out,
               ParseContext& ctx) {
    // An integer is taken as it stands, without checking that it is one of the registered values.
    if (v.is_number_integer()) {
        out = v.get<long long>();
        return true;
    }
    if (!v.is_string()) return ctx.Fail("expected an enum name or number, got " + JsonKind(v));
    const std::string name = v.get<std::string>();
    if (!info) return ctx.Fail(std::string("no names registered for enum ") + typeName + "; give a number");
    // Names must match exactly, including case, and the first match wins.
    for (auto& [n, value] : info->Values)
        if (n == name) {
            out = value;
            return true;
        }
    return ctx.Fail("'" + name + "' is not a value of " + info->Name);
}

}  // namespace engine::codec_detail
