#pragma once
#include "engine/scene/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

namespace engine::tween {

// Shortcuts for node transforms. Each tween has the node as its target: it dies with the
// node and is found by Kill(node). Single-axis tweens leave the other axes to whoever else
// moves the node. Rotations are about z in degrees and go straight from the current angle to
// the given one: -720 turns twice, never the short way.
Tween DOMove(Node* node, Vec3 to, float duration);
Tween DOMoveX(Node* node, float x, float duration);
Tween DOMoveY(Node* node, float y, float duration);
Tween DOLocalMove(Node* node, Vec3 to, float duration);
Tween DOLocalMoveX(Node* node, float x, float duration);
Tween DOLocalMoveY(Node* node, float y, float duration);
Tween DOScale(Node* node, float to, float duration);  // uniform, z included
Tween DOScale(Node* node, Vec3 to, float duration);
Tween DOScaleX(Node* node, float x, float duration);
Tween DOScaleY(Node* node, float y, float duration);
Tween DORotate(Node* node, float z, float duration);
Tween DOLocalRotate(Node* node, float z, float duration);

// Kills the node's tweens (all tweens whose target it is).
int DOKill(Node* node, bool complete = false);

}  // namespace engine::tween
