/*
 * Turns a trigger entry during a drag into a blossoming tree; the water sound waits until a
 * TreeController is found, on the collider's node or above it.
 */
#include "props/Watering.h"

#include "engine/physics/Collider2D.h"
#include "props/TreeController.h"

void Watering::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsItemDragged() || !other.NodePtr() || !other.GetNode().CompareTag("Tree")) return;
    TreeController* tree = other.GetNode().GetComponent<TreeController>();
    if (!tree) tree = other.GetNode().GetComponentInParent<TreeController>();
    if (!tree) return;
    PlaySound(Configs::SOUND_TYPE::WATER);
    tree->PlayParticalTree();
}
