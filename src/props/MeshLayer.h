#pragma once

namespace engine {
class SkeletonAnimation;
}
class Item;

// Props drawn by a skeletal model keep the model's sorting order equal to their item's
// layer: their SetIndexLayer and SetLayer overrides call the base, then Sync; their pointer
// down and up overrides call Sync again after the base.
class MeshLayer {
public:
    static void Sync(const Item& item, engine::SkeletonAnimation* mesh);
};
