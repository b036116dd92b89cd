/*
 * Turns a skeleton's JSON into a SkeletonData and samples its animations onto a live Skeleton.
 * FromJson reads bones, slots, skins and animations in that order, because the later sections name
 * bones or slots and those names are resolved at once into indices of the lists already filled.
 * The first reader to meet bad input leaves one message and returns false, and FromJson then drops
 * the half-built object. Keys are sorted while loading, which the binary search in KeyAt depends
 * on when Evaluate and Apply later sample a time. Apply offsets bones from their setup values, not
 * from their current ones.
 */
#include "engine/render/SkeletonData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/render/AnimationClip.h"
#include "engine/content/CachedResource.h"
#include "engine/render/Skeleton.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Returns false in every case, so a reader can report and leave with one return statement; with a
// null `error` the message is dropped.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// A number member, or `fallback` when absent; false when present but not a finite number.
bool Number(const Json& obj, const char* key, float fallback, float& out) {
    if (!obj.contains(key)) { out = fallback; return true; }
    if (!obj[key].is_number()) return false;
    out = obj[key].get<float>();
    return std::isfinite(out);
}

// Appends bones in file order. A bone's place in that list is the index that slots, timelines and
// child bones store, so reordering d.Bones later would break them all.
bool ReadBones(const Json& json, SkeletonData& d, std::string* error) {
    if (!json.is_array() || json.empty()) return Fail(error, "\"bones\" is a non-empty list");
    for (const Json& b : json) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string())
            return Fail(error, "a bone is { \"name\": ..., \"parent\": ..., \"x\", \"y\", \"rotation\", \"scaleX\", \"scaleY\" }");
        SkeletonBoneData bone;
        bone.Name = b["name"].get<std::string>();
        // FindBone sees just the bones already appended, so a repeat is caught at its second
        // entry, and below a bone that names itself or a later bone as parent gets -1 and is
        // refused.
        if (d.FindBone(bone.Name) >= 0) return Fail(error, "bone \"" + bone.Name + "\" is listed twice");
        if (b.contains("parent") && !b["parent"].is_null()) {
            if (!b["parent"].is_string()) return Fail(error, "bone \"" + bone.Name + "\": parent is a bone name");
            bone.Parent = d.FindBone(b["parent"].get<std::string>());
            // Parents first keeps one pass enough to pose the whole tree.
            if (bone.Parent < 0)
                return Fail(error, "bone \"" + bone.Name + "\": parent \"" + b["parent"].get<std::string>() +
                                       "\" must be listed before it");
        }
        if (!Number(b, "x", 0, bone.Position.x) || !Number(b, "y", 0, bone.Position.y) ||
            !Number(b, "rotation", 0, bone.Rotation) || !Number(b, "scaleX", 1, bone.Scale.x) ||
            !Number(b, "scaleY", 1, bone.Scale.y))
            return Fail(error, "bone \"" + bone.Name + "\": x, y, rotation, scaleX and scaleY are numbers");
        d.Bones.push_back(std::move(bone));
    }
    return true;
}

// Needs d.Bones filled, as the bone name becomes an index here. Unlike the bones list, this one
// may be empty.
bool ReadSlots(const Json& json, SkeletonData& d, std::string* error) {
    if (!json.is_array()) return Fail(error, "\"slots\" is a list");
    for (const Json& s : json) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("bone") ||
            !s["bone"].is_string())
            return Fail(error, "a slot is { \"name\": ..., \"bone\": ..., \"attachment\": ..., \"color\": ... }");
        SkeletonSlotData slot;
        slot.Name = s["name"].get<std::string>();
        if (d.FindSlot(slot.Name) >= 0) return Fail(error, "slot \"" + slot.Name + "\" is listed twice");
        slot.Bone = d.FindBone(s["bone"].get<std::string>());
        if (slot.Bone < 0) return Fail(error, "slot \"" + slot.Name + "\": no bone \"" + s["bone"].get<std::string>() + "\"");
        if (s.contains("attachment") && !s["attachment"].is_null()) {
            if (!s["attachment"].is_string()) return Fail(error, "slot \"" + slot.Name + "\": attachment is a name");
            slot.Attachment = s["attachment"].get<std::string>();
        }
        if (s.contains("color") && !ParseContentColor(s["color"], slot.Tint))
            return Fail(error, "slot \"" + slot.Name + "\": bad color");
        d.Slots.push_back(std::move(slot));
    }
    return true;
}

// Fills one attachment. Its `where` prefix names the attachment alone, since the skin and slot are
// known to ReadSkins, which adds them. A missing sprite is accepted and leaves SpritePath empty.
bool ReadAttachment(const std::string& name, const Json& a, SkeletonAttachment& out, std::string* error) {
    const std::string where = "attachment \"" + name + "\": ";
    if (!a.is_object()) return Fail(error, where + "expected an object");
    out.Name = name;
    if (a.contains("sprite")) {
        if (!a["sprite"].is_string()) return Fail(error, where + "sprite is a resource path");
        out.SpritePath = a["sprite"].get<std::string>();
    }
    if (!Number(a, "x", 0, out.Offset.x) || !Number(a, "y", 0, out.Offset.y) ||
        !Number(a, "rotation", 0, out.Rotation) || !Number(a, "scaleX", 1, out.Scale.x) ||
        !Number(a, "scaleY", 1, out.Scale.y) || !Number(a, "width", 0, out.Size.x) ||
        !Number(a, "height", 0, out.Size.y) || out.Size.x < 0 || out.Size.y < 0)
        return Fail(error, where + "x, y, rotation, scaleX, scaleY, width and height are numbers (sizes 0 or more)");
    return true;
}

bool ReadSkins(const Json& json, SkeletonData& d, std::string* error) {
    if (!json.is_object()) return Fail(error, "\"skins\" is an object of skin name -> slot -> attachment");
    for (auto& [skinName, slots] : json.items()) {
        Skin skin(skinName);
        if (!slots.is_object()) return Fail(error, "skin \"" + skinName + "\": expected slot name -> attachments");
        for (auto& [slotName, attachments] : slots.items()) {
            const int slot = d.FindSlot(slotName);
            if (slot < 0) return Fail(error, "skin \"" + skinName + "\": no slot \"" + slotName + "\"");
            if (!attachments.is_object())
                return Fail(error, "skin \"" + skinName + "\", slot \"" + slotName + "\": expected attachment name -> attachment");
            for (auto& [attName, att] : attachments.items()) {
                SkeletonAttachment a;
                if (!ReadAttachment(attName, att, a, error)) {
                    // Puts the outer names before the reader's own text, giving for example: skin
                    // "a", slot "b", attachment "c": expected an object.
                    if (error) *error = "skin \"" + skinName + "\", slot \"" + slotName + "\", " + *error;
                    return false;
                }
                skin.SetAttachment(slot, attName, std::move(a));
            }
        }
        d.Skins.push_back(std::move(skin));
    }
    return true;
}

bool ReadKeyTime(const Json& k, float& time) {
    if (!k.is_object() || !k.contains("time") || !k["time"].is_number()) return false;
    time = k["time"].get<float>();
    return std::isfinite(time) && time >= 0;
}

// Both callers run ReadKeyTime first, which has made sure `k` is an object. A missing curve, or
// one other than "stepped", means a linear blend to the next key.
bool ReadStepped(const Json& k) { return k.contains("curve") && k["curve"] == "stepped"; }

// Adds one timeline per bone and kind to `out` and raises out.Duration to the latest key time.
// Bones that the animation does not mention get no timeline, which is what leaves them free for
// other tracks.
bool ReadBoneTimelines(const std::string& anim, const Json& json, SkeletonData& d, SkeletonAnimationData& out,
                       std::string* error) {
    if (!json.is_object()) return Fail(error, "animation \"" + anim + "\": \"bones\" is bone name -> timelines");
    for (auto& [boneName, timelines] : json.items()) {
        const std::string where = "animation \"" + anim + "\", bone \"" + boneName + "\": ";
        const int bone = d.FindBone(boneName);
        if (bone < 0) return Fail(error, where + "no such bone");
        if (!timelines.is_object()) return Fail(error, where + "expected \"rotate\", \"translate\" or \"scale\" lists");
        for (auto& [kind, keys] : timelines.items()) {
            SkeletonBoneTimeline t;
            t.Bone = bone;
            if (kind == "rotate") t.Type = SkeletonBoneTimeline::Kind::Rotate;
            else if (kind == "translate") t.Type = SkeletonBoneTimeline::Kind::Translate;
            else if (kind == "scale") t.Type = SkeletonBoneTimeline::Kind::Scale;
            else return Fail(error, where + "unknown timeline \"" + kind + "\"");
            if (!keys.is_array() || keys.empty()) return Fail(error, where + kind + " is a non-empty list of keys");
            // Scale keys multiply the setup value while the other kinds add to it, so an omitted
            // axis must default to 1 or 0 respectively. A scale key with just x = 2 becomes (2, 1)
            // and leaves the height alone.
            const float base = t.Type == SkeletonBoneTimeline::Kind::Scale ? 1.0f : 0.0f;
            for (const Json& k : keys) {
                SkeletonCurveKey key;
                bool ok = ReadKeyTime(k, key.Time);
                if (t.Type == SkeletonBoneTimeline::Kind::Rotate) ok = ok && Number(k, "angle", 0, key.Value.x);
                else ok = ok && Number(k, "x", base, key.Value.x) && Number(k, "y", base, key.Value.y);
                if (!ok) return Fail(error, where + kind + ": each key has a time (0 or more) and number values");
                key.Stepped = ReadStepped(k);
                t.Keys.push_back(key);
            }
            // Files may list keys in any order, but KeyAt needs them ascending. A stable sort
            // keeps file order among equal times, so two keys at 1 s with values 0 and 5 make a
            // jump: the blend runs towards 0 before that moment and gives 5 from it on.
            std::stable_sort(t.Keys.begin(), t.Keys.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
            out.Duration = std::max(out.Duration, t.Keys.back().Time);
            out.Bones.push_back(std::move(t));
        }
    }
    return true;
}

bool ReadSlotTimelines(const std::string& anim, const Json& json, SkeletonData& d, SkeletonAnimationData& out,
                       std::string* error) {
    if (!json.is_object()) return Fail(error, "animation \"" + anim + "\": \"slots\" is slot name -> timelines");
    for (auto& [slotName, timelines] : json.items()) {
        const std::string where = "animation \"" + anim + "\", slot \"" + slotName + "\": ";
        SkeletonSlotTimeline t;
        t.Slot = d.FindSlot(slotName);
        if (t.Slot < 0) return Fail(error, where + "no such slot");
        if (!timelines.is_object()) return Fail(error, where + "expected \"attachment\" or \"color\" lists");
        for (auto& [kind, keys] : timelines.items()) {
            if (!keys.is_array() || keys.empty()) return Fail(error, where + kind + " is a non-empty list of keys");
            for (const Json& k : keys) {
                float time = 0;
                if (!ReadKeyTime(k, time)) return Fail(error, where + kind + ": each key has a time, 0 or more");
                if (kind == "attachment") {
                    SkeletonAttachmentKey key{time, {}};
                    // A null or missing name still makes a key, one with an empty name, which
                    // hides the slot from that time until the next key.
                    if (k.contains("name") && !k["name"].is_null()) {
                        if (!k["name"].is_string()) return Fail(error, where + "attachment keys name an attachment or null");
                        key.Name = k["name"].get<std::string>();
                    }
                    t.Attachments.push_back(std::move(key));
                } else if (kind == "color") {
                    SkeletonColorKey key;
                    key.Time = time;
                    if (!k.contains("color") || !ParseContentColor(k["color"], key.Value))
                        return Fail(error, where + "color keys have a \"color\"");
                    key.Stepped = ReadStepped(k);
                    t.Colors.push_back(key);
                } else {
                    return Fail(error, where + "unknown timeline \"" + kind + "\"");
                }
                out.Duration = std::max(out.Duration, time);
            }
        }
        std::stable_sort(t.Attachments.begin(), t.Attachments.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
        std::stable_sort(t.Colors.begin(), t.Colors.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
        out.Slots.push_back(std::move(t));
    }
    return true;
}

bool ReadAnimations(const Json& json, SkeletonData& d, std::string* error) {
    if (!json.is_object()) return Fail(error, "\"animations\" is an object of animation name -> timelines");
    for (auto& [name, a] : json.items()) {
        if (!a.is_object()) return Fail(error, "animation \"" + name + "\": expected an object");
        SkeletonAnimationData anim;
        anim.Name = name;
        // Both readers raise anim.Duration, so they must run before an explicit duration is taken.
        if (a.contains("bones") && !ReadBoneTimelines(name, a["bones"], d, anim, error)) return false;
        if (a.contains("slots") && !ReadSlotTimelines(name, a["slots"], d, anim, error)) return false;
        if (a.contains("duration")) {
            if (!a["duration"].is_number() || !(a["duration"].get<float>() >= 0))
                return Fail(error, "animation \"" + name + "\": duration is a number, 0 or more");
            // An explicit duration replaces the one from the keys instead of extending it: keys up
            // to 2 s with a duration of 1.5 give 1.5, and a duration of 3 gives 3.
            anim.Duration = a["duration"].get<float>();
        }
        d.Animations.push_back(std::move(anim));
    }
    return true;
}

// Last key at or before `time`; nothing before the first key.
template <class K>
const K* KeyAt(const std::vector<K>& keys, float time, size_t* index = nullptr) {
    // Finds the first key later than `time` and steps back one. With keys at 0, 0.5 and 1, time
    // 0.5 lands on index 2 and returns index 1. The keys must be sorted by Time, and `index` is
    // left unwritten when null is returned.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.Time; });
    if (it == keys.begin()) return nullptr;
    if (index) *index = static_cast<size_t>(it - keys.begin()) - 1;
    return &*(it - 1);
}

CachedResource<SkeletonData>& Cache() {
    static CachedResource<SkeletonData> cache("skeleton");
    return cache;
}

}  // namespace

Vec2 SkeletonBoneTimeline::Evaluate(float time) const {
    if (Keys.empty()) return {};
    size_t i = 0;
    const SkeletonCurveKey* k = KeyAt(Keys, time, &i);
    if (!k) return Keys.front().Value;  // before the first key its value holds
    if (k->Stepped || i + 1 >= Keys.size()) return k->Value;
    const SkeletonCurveKey& next = Keys[i + 1];
    const float span = next.Time - k->Time;
    // Runs from 0 at this key towards 1 at the next: keys at 1 s and 3 s with values 10 and 20
    // give t = 0.25 and 12.5 at 1.5 s. Angles are blended as plain numbers, so 350 to 10 turns
    // back through 180 and not the short way.
    const float t = span > 0 ? (time - k->Time) / span : 1;
    return {Lerp(k->Value.x, next.Value.x, t), Lerp(k->Value.y, next.Value.y, t)};
}

// Computes a keyed bone property from its setup value and the key, so calling this every frame
// does not accumulate.
void SkeletonAnimationData::Apply(Skeleton& skeleton, float time) const {
    const SkeletonData& data = skeleton.Data();
    auto& bones = skeleton.Bones();
    for (const auto& t : Bones) {
        // Setup is read from data.Bones with an index checked against the live bones, so both
        // lists need the same length.
        if (t.Bone < 0 || t.Bone >= static_cast<int>(bones.size())) continue;
        const auto& setup = data.Bones[t.Bone];
        auto& bone = bones[t.Bone];
        const Vec2 v = t.Evaluate(time);
        switch (t.Type) {
            // With a setup rotation of 30 and a key of 15 the bone stands at 45; a later track
            // keying the same property starts from 30 again and replaces the result.
            case SkeletonBoneTimeline::Kind::Rotate: bone.Rotation = setup.Rotation + v.x; break;
            case SkeletonBoneTimeline::Kind::Translate: bone.Position = setup.Position + v; break;
            case SkeletonBoneTimeline::Kind::Scale: bone.Scale = {setup.Scale.x * v.x, setup.Scale.y * v.y}; break;
        }
    }
    auto& slots = skeleton.Slots();
    for (const auto& t : Slots) {
        if (t.Slot < 0 || t.Slot >= static_cast<int>(slots.size())) continue;
        auto& slot = slots[t.Slot];
        // Before the first attachment key nothing is written and the slot keeps what it had,
        // whereas a bone timeline already applies its first value then.
        if (auto* k = KeyAt(t.Attachments, time)) slot.Attachment = k->Name;
        size_t i = 0;
        // Colors also wait for their first key. The value replaces the slot's tint outright and is
        // not multiplied by the setup tint.
        if (const SkeletonColorKey* k = KeyAt(t.Colors, time, &i)) {
            if (k->Stepped || i + 1 >= t.Colors.size()) {
                slot.Tint = k->Value;
            } else {
                const SkeletonColorKey& n = t.Colors[i + 1];
                const float span = n.Time - k->Time;
                const float f = span > 0 ? (time - k->Time) / span : 1;
                slot.Tint = {Lerp(k->Value.r, n.Value.r, f), Lerp(k->Value.g, n.Value.g, f),
                             Lerp(k->Value.b, n.Value.b, f), Lerp(k->Value.a, n.Value.a, f)};
            }
        }
    }
}

std::optional<SkeletonData> SkeletonData::FromJson(const Json& json, std::string* error) {
    if (!json.is_object()) {
        Fail(error, "a skeleton is a JSON object");
        return std::nullopt;
    }
    SkeletonData d;
    d.Name = json.value("name", std::string());
    if (!json.contains("bones") || !ReadBones(json["bones"], d, error)) {
        // ReadBones has already reported its own failure, so this message is for the missing key
        // alone.
        if (!json.contains("bones")) Fail(error, "needs \"bones\"");
        return std::nullopt;
    }
    if (json.contains("slots") && !ReadSlots(json["slots"], d, error)) return std::nullopt;
    if (json.contains("skins") && !ReadSkins(json["skins"], d, error)) return std::nullopt;
    if (json.contains("animations") && !ReadAnimations(json["animations"], d, error)) return std::nullopt;
    return d;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& resourcePath) {
    return Cache().Load(resourcePath);
}

void SkeletonData::ClearCache() { Cache().Clear(); }

// A linear search that stays silent on a miss: ReadBones relies on -1 to mean not listed yet, so a
// warning here would fire during normal loading.
int SkeletonData::FindBone(const std::string& name) const {
    for (size_t i = 0; i < Bones.size(); ++i)
        if (Bones[i].Name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
    for (size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].Name == name) return static_cast<int>(i);
    return -1;
}

// The pointer refers into Skins, so it dangles once that vector reallocates or the data is
// destroyed.
const Skin* SkeletonData::FindSkin(const std::string& name) const {
    for (auto& s : Skins)
        if (s.Name() == name) return &s;
    ReportMissing("skin", name);
    return nullptr;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& name) const {
    for (auto& a : Animations)
        if (a.Name == name) return &a;
    ReportMissing("animation", name);
    return nullptr;
}

// Does not report a miss, since a model without a default skin is accepted by FromJson.
const Skin* SkeletonData::DefaultSkin() const {
    for (auto& s : Skins)
        if (s.Name() == DEFAULT_SKIN) return &s;
    return nullptr;
}

void SkeletonData::ReportMissing(const char* what, const std::string& name) const {
    // insert tells whether the key is new, so the warning comes out once per object. The `what`
    // prefix keeps a skin and an animation of the same name apart.
    if (_reported.insert(std::string(what) + ":" + name).second)
        spdlog::warn("skeleton \"{}\": no {} \"{}\"", Name, what, name);
}

}  // namespace engine
