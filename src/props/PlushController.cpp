/*
 * Keeps a plush's picture in step with one flag: a contact with soap clears the flag, and later
 * contacts then return at once.
 */
#include "props/PlushController.h"

#include "engine/physics/Collider2D.h"

void PlushController::Start() {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    UpdateState();
}

void PlushController::UpdateState() {
    const size_t i = _isDirty ? 1 : 0;
    engine::SpriteRenderer* renderer = _spriteRenderer.Get();
    if (renderer && i < _spritesDirty.size() && _spritesDirty[i]) renderer->SetSprite(_spritesDirty[i]);
}

void PlushController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!_isDirty || !other.NodePtr() || !other.GetNode().CompareTag("Soap")) return;
    SpawnBlink();
    // Cleared before UpdateState, which reads the flag to pick the sprite: index 1 becomes 0.
    _isDirty = false;
    UpdateState();
}
