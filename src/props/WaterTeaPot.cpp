/*
 * Turns a trigger entry into a filled cup, provided the pot is being dragged at that moment.
 */
#include "props/WaterTeaPot.h"

#include "engine/physics/Collider2D.h"
#include "props/TeaCup.h"

void WaterTeaPot::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsItemDragged() || !other.NodePtr() || !other.GetNode().CompareTag("TeaCup")) return;
    if (auto* cup = other.GetNode().GetComponent<TeaCup>()) cup->SetActiveWater();
}
