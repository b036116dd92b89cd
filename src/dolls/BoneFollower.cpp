/*
 * Moves the node to a bone's world x and y, keeping the node's own z.
 */
#include "dolls/BoneFollower.h"

void BoneFollower::Follow() {
    engine::SkeletonAnimation* skeleton = _skeleton.Get();
    if (!skeleton || Bone.empty()) return;
    const auto p = skeleton->BoneWorldPosition(Bone);
    if (!p) return;
    const float z = GetNode().Position().z;
    GetNode().SetPosition({p->x, p->y, z});
}
