/*
 * Copies an item's IndexLayer to its model's sorting order; a null model is skipped.
 */
#include "props/MeshLayer.h"

#include "engine/render/SkeletonAnimation.h"
#include "room/Item.h"

void MeshLayer::Sync(const Item& item, engine::SkeletonAnimation* mesh) {
    if (mesh) mesh->SortingOrder = item.IndexLayer;
}
