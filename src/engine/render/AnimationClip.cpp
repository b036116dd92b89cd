/*
 * Turns clip JSON into sorted curves and events, then plays them onto a node tree. FromJson checks
 * the input and splits properties such as "position" into one curve per channel, so Apply only
 * ever sets one number or text at a time. A player maps elapsed seconds to clip time with
 * LocalTime and passes the result to Apply, while CollectEvents takes the unwrapped seconds. The
 * evaluators and the event order depend on the sorting done while parsing.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AnimationClipBindings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/content/CachedResource.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Gives 0 to 15 for a hex digit in either case, or -1 for other characters: 'c' is 12.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct PropertyName {
    const char* Name;
    std::vector<ClipProperty> Channels;  // what one value of this property drives
};

// Maps each JSON property name to its channels. The channel order must match the order in which
// ReadKeyValue fills its values, for instance r, g, b, a for "color". A new name needs an entry
// here and, if its values have a new form, a branch there.
const std::vector<PropertyName>& PropertyNames() {
    static const std::vector<PropertyName> names = {
        {"position.x", {ClipProperty::PositionX}},
        {"position.y", {ClipProperty::PositionY}},
        {"position", {ClipProperty::PositionX, ClipProperty::PositionY}},
        {"scale.x", {ClipProperty::ScaleX}},
        {"scale.y", {ClipProperty::ScaleY}},
        {"scale", {ClipProperty::ScaleX, ClipProperty::ScaleY}},
        {"rotation", {ClipProperty::Rotation}},
        {"active", {ClipProperty::Active}},
        {"sprite", {ClipProperty::Sprite}},
        {"color", {ClipProperty::ColorR, ClipProperty::ColorG, ClipProperty::ColorB, ClipProperty::Alpha}},
        {"alpha", {ClipProperty::Alpha}},
    };
    return names;
}

// Returns false so that a parser can report and leave in one statement; a null `error` drops the
// message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Reads one key value into one number per channel (or the text of a sprite key).
bool ReadKeyValue(const std::string& property, const Json& v, size_t channels, std::vector<float>& values,
                  std::string& text, std::string* error) {
    // Sized and zeroed up front because ReadCurves reads one value per channel even for sprite
    // keys, which fill only the text.
    values.assign(channels, 0.0f);
    if (property == "sprite") {
        // A null key means no sprite: the empty path makes Apply clear the SpriteRenderer.
        if (v.is_null()) { text.clear(); return true; }
        if (!v.is_string()) return Fail(error, "sprite keys take a resource path");
        text = v.get<std::string>();
        return true;
    }
    if (property == "active") {
        if (!v.is_boolean() && !v.is_number()) return Fail(error, "active keys take true or false");
        // Stored as exactly 0 or 1, so a number such as 3 counts as true.
        values[0] = v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : (v.get<float>() != 0 ? 1.0f : 0.0f);
        return true;
    }
    if (property == "color") {
        Color c;
        if (!ParseContentColor(v, c)) return Fail(error, "color keys take \"#RRGGBB[AA]\" or [r, g, b, a]");
        values = {c.r, c.g, c.b, c.a};
        return true;
    }
    if (channels == 2) {
        // A single number scales both axes: 2 becomes (2, 2). Any other form must pass the [x, y]
        // check below.
        if (property == "scale" && v.is_number()) { values = {v.get<float>(), v.get<float>()}; return true; }
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return Fail(error, property + " keys take [x, y]");
        values = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    if (!v.is_number()) return Fail(error, property + " keys take a number");
    values[0] = v.get<float>();
    return true;
}

// Appends one curve per channel to the clip. The caller has already checked that `json` is a list.
// Curves read before a failure stay in `clip`, which FromJson then discards.
bool ReadCurves(const Json& json, AnimationClip& clip, std::string* error) {
    for (size_t i = 0; i < json.size(); ++i) {
        const Json& c = json[i];
        const std::string where = "curves[" + std::to_string(i) + "]: ";
        if (!c.is_object()) return Fail(error, where + "expected an object");
        const std::string property = c.value("property", std::string());
        auto found = std::find_if(PropertyNames().begin(), PropertyNames().end(),
                                  [&](const PropertyName& p) { return property == p.Name; });
        if (found == PropertyNames().end()) return Fail(error, where + "unknown property \"" + property + "\"");
        const std::string interp = c.value("interpolation", std::string("linear"));
        if (interp != "linear" && interp != "step")
            return Fail(error, where + "interpolation is \"linear\" or \"step\"");
        // A missing list becomes a null value, kept alive by this reference, so the next test
        // covers missing, mistyped and empty lists alike. Later code relies on every parsed curve
        // having at least one key.
        const Json& keys = c.contains("keys") ? c["keys"] : Json();
        if (!keys.is_array() || keys.empty()) return Fail(error, where + "needs a non-empty \"keys\" list");

        // The channels share path, interpolation and key times and differ only in property and
        // value: a "position" entry gives an x curve and a y curve.
        std::vector<AnimationCurve> channels(found->Channels.size());
        for (size_t ch = 0; ch < channels.size(); ++ch) {
            channels[ch].Path = c.value("path", std::string());
            channels[ch].Property = found->Channels[ch];
            // These two cannot be blended, so "linear", the default, is overridden for them.
            const bool alwaysStep = property == "active" || property == "sprite";
            channels[ch].Interpolation =
                (alwaysStep || interp == "step") ? ClipInterpolation::Step : ClipInterpolation::Linear;
        }
        std::vector<float> values;
        for (const Json& k : keys) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number())
                return Fail(error, where + "each key is [time, value]");
            const float time = k[0].get<float>();
            // A NaN time would break the ordering that the sort and the key search need.
            if (!std::isfinite(time) || time < 0) return Fail(error, where + "key times are 0 or more");
            std::string text;
            if (!ReadKeyValue(property, k[1], channels.size(), values, text, error)) {
                // ReadKeyValue knows only the property, so the curve's index is put in front of
                // its message here.
                if (error) *error = where + *error;
                return false;
            }
            for (size_t ch = 0; ch < channels.size(); ++ch)
                channels[ch].Keys.push_back({time, values[ch], text});
        }
        // The sort is stable, so keys with equal times keep their file order and can form a jump:
        // with keys (0, 0), (1, 2), (1, 5) the value nears 2 before time 1 and is 5 at time 1.
        for (auto& ch : channels) {
            std::stable_sort(ch.Keys.begin(), ch.Keys.end(),
                             [](const AnimationKey& a, const AnimationKey& b) { return a.Time < b.Time; });
            clip.Curves.push_back(std::move(ch));
        }
    }
    return true;
}

bool ReadEvents(const Json& json, AnimationClip& clip, std::string* error) {
    for (size_t i = 0; i < json.size(); ++i) {
        const Json& e = json[i];
        const std::string where = "events[" + std::to_string(i) + "]: ";
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("method") ||
            !e["method"].is_string() || e["method"].get<std::string>().empty())
            return Fail(error, where + "an event is { \"time\": seconds, \"method\": name }");
        AnimationEvent ev;
        ev.Time = e["time"].get<float>();
        if (!std::isfinite(ev.Time) || ev.Time < 0) return Fail(error, where + "event times are 0 or more");
        ev.Method = e["method"].get<std::string>();
        // Arguments end up as text: 3 becomes "3" and 1.5 becomes "1.5". Null or no argument
        // leaves the string empty.
        if (e.contains("argument")) {
            const Json& a = e["argument"];
            if (a.is_string()) ev.Argument = a.get<std::string>();
            else if (a.is_number_integer()) ev.Argument = std::to_string(a.get<long long>());
            else if (a.is_number()) ev.Argument = a.dump();
            else if (!a.is_null()) return Fail(error, where + "an argument is a string or a number");
        }
        clip.Events.push_back(std::move(ev));
    }
    // Events at the same time stay in file order, which is also the order CollectEvents reports
    // them in.
    std::stable_sort(clip.Events.begin(), clip.Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    return true;
}

}  // namespace

// Writes `out` only on success, so a caller's colour survives a failed parse. Alpha is 1 when not
// given.
bool ParseContentColor(const nlohmann::ordered_json& v, Color& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float c[4] = {1, 1, 1, 1};
        // Seven characters give three passes and nine give four, one for each pair of digits.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            // For example "80" is 8 * 16 + 0 = 128, which becomes about 0.502.
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        c[i] = v[i].get<float>();
        // Phrased as a negated range test so that NaN is refused too.
        if (!(c[i] >= 0 && c[i] <= 1)) return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Finds the first key later than `time` and steps back one. With keys at 0, 1 and 2, time 1 finds
// the key at 2 and returns index 1. An empty curve also returns 0, so callers must check for keys
// first.
size_t AnimationCurve::KeyIndexAt(float time) const {
    // Keys are few per curve; upper_bound keeps long curves cheap too.
    auto it = std::upper_bound(Keys.begin(), Keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.Time; });
    return it == Keys.begin() ? 0 : static_cast<size_t>(it - Keys.begin()) - 1;
}

float AnimationCurve::Evaluate(float time) const {
    if (Keys.empty()) return 0;
    // Holds the first value up to and including its time, which also keeps the interpolation below
    // from starting before a key.
    if (time <= Keys.front().Time) return Keys.front().Value;
    const size_t i = KeyIndexAt(time);
    // Past the last key there is nothing to blend towards, so its value holds.
    if (i + 1 >= Keys.size() || Interpolation == ClipInterpolation::Step) return Keys[i].Value;
    const AnimationKey& a = Keys[i];
    const AnimationKey& b = Keys[i + 1];
    const float span = b.Time - a.Time;
    // In sorted keys the next one lies after `time`, so the span is positive; the test keeps the
    // division sound for curves filled in another way.
    if (span <= 0) return b.Value;
    // With keys (0, 0) and (0.5, 0.2), time 0.25 gives the fraction 0.25 / 0.5 = 0.5, halfway
    // between the values.
    return Lerp(a.Value, b.Value, (time - a.Time) / span);
}

const std::string& AnimationCurve::EvaluateText(float time) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    if (Keys.empty()) return empty;
    return Keys[KeyIndexAt(time)].Text;
}

// A clip is returned only when every part parsed; the first problem ends the work with its reason
// in `error`.
std::optional<AnimationClip> AnimationClip::FromJson(const Json& json, std::string* error) {
    if (!json.is_object()) {
        Fail(error, "a clip is a JSON object");
        return std::nullopt;
    }
    AnimationClip clip;
    clip.Name = json.value("name", std::string());
    clip.Loop = json.value("loop", false);
    if (json.contains("curves")) {
        if (!json["curves"].is_array()) { Fail(error, "\"curves\" is a list"); return std::nullopt; }
        if (!ReadCurves(json["curves"], clip, error)) return std::nullopt;
    }
    if (json.contains("events")) {
        if (!json["events"].is_array()) { Fail(error, "\"events\" is a list"); return std::nullopt; }
        if (!ReadEvents(json["events"], clip, error)) return std::nullopt;
    }
    float last = 0;
    // back() is valid because ReadCurves refuses empty key lists, and it is the latest key because
    // they are sorted.
    for (auto& c : clip.Curves) last = std::max(last, c.Keys.back().Time);
    for (auto& e : clip.Events) last = std::max(last, e.Time);
    if (json.contains("length")) {
        if (!json["length"].is_number() || !(json["length"].get<float>() >= 0)) {
            Fail(error, "\"length\" is a number of seconds, 0 or more");
            return std::nullopt;
        }
        // A given length may be shorter than the last key or event; LocalTime then never goes past
        // it.
        clip.Length = json["length"].get<float>();
    } else {
        clip.Length = last;
    }
    return clip;
}

// With Length 2, 5 seconds give 1 when looping and 2 when not. A looping clip at exactly 2 seconds
// is back at 0.
float AnimationClip::LocalTime(double elapsed) const {
    if (Length <= 0) return 0;
    if (elapsed <= 0) return 0;
    if (!Loop) return static_cast<float>(std::min<double>(elapsed, Length));
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(Length)));
}

// Appends to `out` without clearing it. The pointers refer into Events and hold only while the
// clip lives and that list is unchanged. Passing each call's `to` as the next `from` avoids
// reporting an event twice, since `from` is excluded by default; `includeFrom` lets the first call
// catch events at time 0.
void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    if (Events.empty() || to < from) return;
    auto inRange = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    // A loop of zero length is treated as a single pass, which keeps the division below away from
    // zero.
    if (!Loop || Length <= 0) {
        for (auto& e : Events)
            if (inRange(e.Time)) out.push_back(&e);
        return;
    }
    // A looping clip: walk each cycle the range touches. Bounded so a huge step cannot spin.
    const double length = Length;
    // With length 2, an event at 0.5 and the range 1.5 to 4.75, the walk starts at cycle 0, where
    // 0.5 is too early, then reports 2.5 and 4.5 and stops before cycle 3, which starts at 6.
    double cycle = std::floor(from / length);
    for (int guard = 0; guard < 64 && cycle * length <= to; ++guard, cycle += 1) {
        for (auto& e : Events) {
            // An event at the clip's end is the same moment as the next cycle's start.
            if (e.Time >= Length && Length > 0) {
                // Events later than the length are moved to the end of the cycle as well, so they
                // still fire once per loop.
                const double t = cycle * length + length;
                if (inRange(t)) out.push_back(&e);
                continue;
            }
            const double t = cycle * length + e.Time;
            if (inRange(t)) out.push_back(&e);
        }
    }
}

// Takes clip time, not elapsed time. Curves run in list order, so when two drive the same channel
// of the same node the later one wins.
void AnimationClip::Apply(Node& root, float time) const {
    auto& bindings = AnimationClipBindings::Get();
    for (const auto& curve : Curves) {
        Node* target = curve.Path.empty() ? &root : root.Find(curve.Path);
        if (!target) continue;  // a missing child is skipped, as a renamed part would be
        switch (curve.Property) {
            case ClipProperty::PositionX: {
                // The position is read back and only x replaced, so y and z keep what another
                // curve or other code gave them. The cases below work the same way.
                Vec3 p = target->LocalPosition();
                p.x = curve.Evaluate(time);
                target->SetLocalPosition(p);
                break;
            }
            case ClipProperty::PositionY: {
                Vec3 p = target->LocalPosition();
                p.y = curve.Evaluate(time);
                target->SetLocalPosition(p);
                break;
            }
            case ClipProperty::ScaleX: {
                Vec3 s = target->LocalScale();
                s.x = curve.Evaluate(time);
                target->SetLocalScale(s);
                break;
            }
            case ClipProperty::ScaleY: {
                Vec3 s = target->LocalScale();
                s.y = curve.Evaluate(time);
                target->SetLocalScale(s);
                break;
            }
            case ClipProperty::Rotation: target->SetLocalRotation(curve.Evaluate(time)); break;
            case ClipProperty::Active: {
                const bool active = curve.Evaluate(time) >= 0.5f;
                // SetActive is called only on a change, not on every frame the clip plays.
                if (target->ActiveSelf() != active) target->SetActive(active);
                break;
            }
            case ClipProperty::Sprite: {
                const std::string& path = curve.EvaluateText(time);
                // A SpriteRenderer takes precedence; the installed binding serves nodes without
                // one and receives the empty path as it is.
                if (auto* sr = target->GetComponent<SpriteRenderer>()) {
                    // Same sprite as before: no reload, no change.
                    if (!sr->GetSprite() || sr->GetSprite()->Name != path)
                        sr->SetSprite(path.empty() ? nullptr : TextureCache::LoadSprite(path));
                } else if (bindings.SetSprite) {
                    bindings.SetSprite(*target, path);
                }
                break;
            }
            // Each channel reads the whole colour, replaces its own part and writes it back. The
            // four curves of a "color" entry thus add up to the full colour, while an "alpha"
            // curve alone leaves the tint as it was.
            case ClipProperty::ColorR:
            case ClipProperty::ColorG:
            case ClipProperty::ColorB:
            case ClipProperty::Alpha: {
                auto* sr = target->GetComponent<SpriteRenderer>();
                std::optional<Color> current;
                if (sr) current = sr->GetColor();
                else if (bindings.GetColor) current = bindings.GetColor(*target);
                if (!current) break;  // nothing tinted on that node
                Color c = *current;
                const float v = curve.Evaluate(time);
                if (curve.Property == ClipProperty::ColorR) c.r = v;
                else if (curve.Property == ClipProperty::ColorG) c.g = v;
                else if (curve.Property == ClipProperty::ColorB) c.b = v;
                else c.a = v;
                if (sr) sr->SetColor(c);
                else if (bindings.SetColor) bindings.SetColor(*target, c);
                break;
            }
        }
    }
}

namespace {
// A clip without a name is named after the last part of its path.
CachedResource<AnimationClip>& ClipCache() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static CachedResource<AnimationClip> cache("animation clip", &CachedResource<AnimationClip>::LastPart);
    return cache;
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& resourcePath) {
    return ClipCache().Load(resourcePath);
}

// Clips already handed out stay alive through their shared_ptr.
void AnimationClip::ClearCache() { ClipCache().Clear(); }

}  // namespace engine
