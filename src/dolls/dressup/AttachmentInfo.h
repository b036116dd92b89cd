#pragma once
#include <memory>

#include "engine/scene/Math.h"

class ItemSO;

// An extra piece shown with a catalogue item, placed relative to the item's model.
struct AttachmentInfo {
    std::shared_ptr<const ItemSO> ItemData;
    engine::Vec3 Position{0, 0, 0};
    engine::Vec3 Rotation{0, 0, 0};  // degrees
    engine::Vec3 Scale{1, 1, 1};
};
