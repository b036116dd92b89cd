#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SkeletonData.h"
#include "engine/render/SkeletonSkin.h"
#include "engine/scene/Math.h"

namespace engine {

struct SkeletonBone {
    Vec2 Position;
    float Rotation = 0;
    Vec2 Scale{1, 1};
    Affine2 World;  // in the model's space (the node's local space)
};

struct SkeletonSlot {
    std::string Attachment;  // empty: nothing shown
    Color Tint = Color::White();
};

// One posed instance of SkeletonData: bone transforms, slot attachments and colours, a skin.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return _data; }

    // By name from the data; false (logged once by the data) and no change when missing.
    bool SetSkin(const std::string& name);
    // A copy of `skin` becomes the skeleton's skin; null removes it.
    void SetSkin(const Skin* skin);
    const Skin* GetSkin() const { return _skin ? &*_skin : nullptr; }

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetToSetupPose() { SetBonesToSetupPose(); SetSlotsToSetupPose(); }
    void UpdateWorldTransform();

    std::vector<SkeletonBone>& Bones() { return _bones; }
    const std::vector<SkeletonBone>& Bones() const { return _bones; }
    std::vector<SkeletonSlot>& Slots() { return _slots; }
    const std::vector<SkeletonSlot>& Slots() const { return _slots; }

    // What a slot shows now: its attachment name looked up in the skin, then in the default skin.
    const SkeletonAttachment* AttachmentOf(int slot) const;
    // Shows `attachment` in a slot ("" shows nothing); false when there is no such slot.
    bool SetAttachment(const std::string& slot, const std::string& attachment);

    // Bone position and rotation in the model's space (after UpdateWorldTransform).
    std::optional<Vec2> BonePosition(const std::string& bone) const;
    std::optional<float> BoneRotation(const std::string& bone) const;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<SkeletonBone> _bones;
    std::vector<SkeletonSlot> _slots;
    std::optional<Skin> _skin;
};

}  // namespace engine
