#pragma once
#include <string>

#include "engine/render/SkeletonAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Keeps its node on a bone of a skeletal model (a doll's hand anchor on its hand bone), so
// what hangs under the node moves with the pose. Keeps the node's own z.
class BoneFollower : public engine::ComponentT<BoneFollower> {
public:
    std::string Bone;

    void SetSkeleton(engine::SkeletonAnimation* skeleton) { _skeleton = skeleton; }
    // Moves the node onto the bone now (also each late update).
    void Follow();
    void LateUpdate() override { Follow(); }

    template <class B> static void Describe(B& c) {
        c.Field("_skeleton", &BoneFollower::_skeleton).Field("Bone", &BoneFollower::Bone);
    }

private:
    engine::Ref<engine::SkeletonAnimation> _skeleton;
};
