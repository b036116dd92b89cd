/*
 * Hands dough to the virtual Apply when a dragged tool enters a collider tagged "Flour" that has a
 * FlourController.
 */
#include "props/DoughTool.h"

#include "engine/physics/Collider2D.h"
#include "props/FlourController.h"

void DoughTool::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsItemDragged() || !other.NodePtr() || !other.GetNode().CompareTag("Flour")) return;
    if (auto* dough = other.GetNode().GetComponent<FlourController>()) Apply(*dough);
}
