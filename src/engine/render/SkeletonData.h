#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/SkeletonSkin.h"
#include "engine/scene/Math.h"

namespace engine {

class Skeleton;

struct SkeletonBoneData {
    std::string Name;
    int Parent = -1;  // index of an earlier bone, -1 for a root
    Vec2 Position;
    float Rotation = 0;  // degrees
    Vec2 Scale{1, 1};
};

struct SkeletonSlotData {
    std::string Name;
    int Bone = 0;
    std::string Attachment;  // setup attachment; empty: shows nothing
    Color Tint = Color::White();
};

// Keys of a skeleton animation. Rotate keys use Value.x (degrees added to the setup rotation),
// translate keys add Value to the setup position, scale keys multiply the setup scale.
struct SkeletonCurveKey {
    float Time = 0;
    Vec2 Value;
    bool Stepped = false;  // hold this value until the next key
};

struct SkeletonBoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    int Bone = 0;
    Kind Type = Kind::Rotate;
    std::vector<SkeletonCurveKey> Keys;
    Vec2 Evaluate(float time) const;
};

struct SkeletonAttachmentKey {
    float Time = 0;
    std::string Name;  // empty: the slot shows nothing
};

struct SkeletonColorKey {
    float Time = 0;
    Color Value;
    bool Stepped = false;
};

struct SkeletonSlotTimeline {
    int Slot = 0;
    std::vector<SkeletonAttachmentKey> Attachments;
    std::vector<SkeletonColorKey> Colors;
};

struct SkeletonAnimationData {
    std::string Name;
    float Duration = 0;
    std::vector<SkeletonBoneTimeline> Bones;
    std::vector<SkeletonSlotTimeline> Slots;
    // Poses `skeleton` at `time` seconds (already wrapped or clamped by the caller). Only the
    // bones and slots this animation keys are touched, so a later track overrides an earlier one.
    void Apply(Skeleton& skeleton, float time) const;
};

// A skeletal model as read from content: bones, slots in drawing order, skins, animations.
// The file format is described in content/Skeletons/README.md.
class SkeletonData {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* DEFAULT_SKIN = "default";

    std::string Name;
    std::vector<SkeletonBoneData> Bones;
    std::vector<SkeletonSlotData> Slots;
    std::vector<Skin> Skins;
    std::vector<SkeletonAnimationData> Animations;

    static std::optional<SkeletonData> FromJson(const Json& json, std::string* error = nullptr);
    // Shared and cached by resource path ("Skeletons/Demo/Demo"); null (logged once) when the
    // file is missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(const std::string& resourcePath);
    static void ClearCache();

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    // Null when there is no such skin or animation; each missing name is logged once.
    const Skin* FindSkin(const std::string& name) const;
    const SkeletonAnimationData* FindAnimation(const std::string& name) const;
    // The skin named "default" (attachments every skin falls back on), or null.
    const Skin* DefaultSkin() const;

private:
    void ReportMissing(const char* what, const std::string& name) const;
    mutable std::set<std::string> _reported;
};

}  // namespace engine
