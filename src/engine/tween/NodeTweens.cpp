/*
 * Builds tweens that move, scale and rotate a node, by pairing a getter and a setter of the node
 * with an end value. Whole-value shortcuts go straight to NodeTween, and single-axis ones pass
 * through AxisTween first, which narrows a vector property to one float. Both paths end in a tween
 * whose target is the node, and DOKill finds its tweens by that target.
 */
#include "engine/tween/NodeTweens.h"

#include <spdlog/spdlog.h>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

namespace {
// The node is only reached while it exists: the tween's target check comes first.
template <class T, class Get, class Set>
Tween NodeTween(Node* node, T to, float duration, Get get, Set set) {
    // A null node gives an empty handle, on which chained settings and controls do nothing, so
    // callers need no check of their own.
    if (!node) {
        spdlog::warn("tween on a missing node ignored");
        return {};
    }
    return To<T>([node, get] { return get(*node); }, [node, set](T v) { set(*node, v); }, to, duration)
        .SetTarget(node);
}

// One axis of a vector property; the other axes keep the values they have at each step.
Tween AxisTween(Node* node, float to, float duration, float Vec3::*axis, Vec3 (Node::*get)() const,
                void (Node::*set)(Vec3)) {
    return NodeTween(node, to, duration, [axis, get](Node& n) { return (n.*get)().*axis; },
                     [axis, get, set](Node& n, float v) {
                         // The vector is read afresh at each step, so an x tween and a y tween can
                         // share a node. If y changes from 2 to 3 between steps, the next x step
                         // writes 3 back, not the old 2.
                         Vec3 p = (n.*get)();
                         p.*axis = v;
                         (n.*set)(p);
                     });
}
}  // namespace

// Writes all three axes at each step, so unlike the axis versions it overrides anything else
// moving the node.
Tween DOMove(Node* node, Vec3 to, float duration) {
    return NodeTween(node, to, duration, [](Node& n) { return n.Position(); },
                     [](Node& n, Vec3 v) { n.SetPosition(v); });
}

// Getter and setter must belong to the same property, here and below: mixing Position with
// SetLocalPosition would write back axes read from another one.
Tween DOMoveX(Node* node, float x, float duration) {
    return AxisTween(node, x, duration, &Vec3::x, &Node::Position, &Node::SetPosition);
}

Tween DOMoveY(Node* node, float y, float duration) {
    return AxisTween(node, y, duration, &Vec3::y, &Node::Position, &Node::SetPosition);
}

Tween DOLocalMove(Node* node, Vec3 to, float duration) {
    return NodeTween(node, to, duration, [](Node& n) { return n.LocalPosition(); },
                     [](Node& n, Vec3 v) { n.SetLocalPosition(v); });
}

Tween DOLocalMoveX(Node* node, float x, float duration) {
    return AxisTween(node, x, duration, &Vec3::x, &Node::LocalPosition, &Node::SetLocalPosition);
}

Tween DOLocalMoveY(Node* node, float y, float duration) {
    return AxisTween(node, y, duration, &Vec3::y, &Node::LocalPosition, &Node::SetLocalPosition);
}

Tween DOScale(Node* node, float to, float duration) { return DOScale(node, Vec3{to, to, to}, duration); }

Tween DOScale(Node* node, Vec3 to, float duration) {
    return NodeTween(node, to, duration, [](Node& n) { return n.LocalScale(); },
                     [](Node& n, Vec3 v) { n.SetLocalScale(v); });
}

Tween DOScaleX(Node* node, float x, float duration) {
    return AxisTween(node, x, duration, &Vec3::x, &Node::LocalScale, &Node::SetLocalScale);
}

Tween DOScaleY(Node* node, float y, float duration) {
    return AxisTween(node, y, duration, &Vec3::y, &Node::LocalScale, &Node::SetLocalScale);
}

// The angle is tweened as a plain number: from a Rotation() of 350 to 10 it turns back through 340
// degrees rather than on through 20.
Tween DORotate(Node* node, float z, float duration) {
    return NodeTween(node, z, duration, [](Node& n) { return n.Rotation(); },
                     [](Node& n, float v) { n.SetRotation(v); });
}

Tween DOLocalRotate(Node* node, float z, float duration) {
    return NodeTween(node, z, duration, [](Node& n) { return n.LocalRotation(); },
                     [](Node& n, float v) { n.SetLocalRotation(v); });
}

int DOKill(Node* node, bool complete) { return Kill(node, complete); }

}  // namespace engine::tween
