/*
 * Holds one posed instance of shared skeleton data: local bone transforms and slot states are
 * reset from the data's setup pose, and world matrices are then built from the local values. The
 * data stays const, so many skeletons can share it while each keeps its own pose and skin. World
 * matrices change only in UpdateWorldTransform, so it must run after local edits and before
 * positions, rotations or matrices are read.
 */
#include "engine/render/Skeleton.h"

#include <cmath>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    // With null data an empty skeleton stands in, so _data is never null and the lookups below
    // need no check.
    if (!_data) _data = std::make_shared<const SkeletonData>();
    _bones.resize(_data->Bones.size());
    _slots.resize(_data->Slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

bool Skeleton::SetSkin(const std::string& name) {
    const Skin* skin = _data->FindSkin(name);
    if (!skin) return false;
    SetSkin(skin);
    return true;
}

void Skeleton::SetSkin(const Skin* skin) {
    if (skin) _skin = *skin;
    else _skin.reset();
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < _bones.size(); ++i) {
        const auto& d = _data->Bones[i];
        _bones[i].Position = d.Position;
        _bones[i].Rotation = d.Rotation;
        _bones[i].Scale = d.Scale;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].Attachment = _data->Slots[i].Attachment;
        _slots[i].Tint = _data->Slots[i].Tint;
    }
}

void Skeleton::UpdateWorldTransform() {
    // Bones come parent first (checked when the data is read).
    for (size_t i = 0; i < _bones.size(); ++i) {
        auto& b = _bones[i];
        const Affine2 local = Affine2::Compose(b.Position, b.Rotation, b.Scale);
        const int parent = _data->Bones[i].Parent;
        // The parent's World is already this pass's value. A child at (5, 0) under a root at (10,
        // 0) turned 90 degrees lands at (10, 5).
        b.World = parent >= 0 ? _bones[parent].World * local : local;
    }
}

const SkeletonAttachment* Skeleton::AttachmentOf(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(_slots.size())) return nullptr;
    const std::string& name = _slots[slot].Attachment;
    if (name.empty()) return nullptr;
    // The skin overrides the default skin name by name, so a partial skin still shows the
    // default's other attachments.
    if (_skin)
        if (auto* a = _skin->GetAttachment(slot, name)) return a;
    if (const Skin* fallback = _data->DefaultSkin())
        if (auto* a = fallback->GetAttachment(slot, name)) return a;
    return nullptr;
}

bool Skeleton::SetAttachment(const std::string& slot, const std::string& attachment) {
    const int index = _data->FindSlot(slot);
    if (index < 0) return false;
    _slots[index].Attachment = attachment;
    return true;
}

std::optional<Vec2> Skeleton::BonePosition(const std::string& bone) const {
    const int index = _data->FindBone(bone);
    if (index < 0) return std::nullopt;
    return Vec2{_bones[index].World.tx, _bones[index].World.ty};
}

std::optional<float> Skeleton::BoneRotation(const std::string& bone) const {
    const int index = _data->FindBone(bone);
    if (index < 0) return std::nullopt;
    const Affine2& m = _bones[index].World;
    // The angle of the transformed x axis, within -180 to 180: a = 0, b = 1 gives 90.
    return std::atan2(m.b, m.a) * RAD_TO_DEG;
}

}  // namespace engine
