#include "engine/tween/NodeTweens.h"

#include <spdlog/spdlog.h>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

namespace {
// The node is only reached while it exists: the tween's target check comes first.
template <class T, class Get, class Set>
Tween NodeTween(Node* node, T to, float duration, Get get, Set set) {
    if (!node) {
        spdlog::warn("tween on a missing node ignored");
        return {};
    }
    return To<T>([node, get] { return get(*node); }, [node, set](T v) { set(*node, v); }, to, duration)
        .SetTarget(node);
}
}  // namespace

Tween DOMove(Node* node, Vec3 to, float duration) {
    return NodeTween(node, to, duration, [](Node& n) { return n.Position(); },
                     [](Node& n, Vec3 v) { n.SetPosition(v); });
}

Tween DOMoveX(Node* node, float x, float duration) {
    return NodeTween(node, x, duration, [](Node& n) { return n.Position().x; }, [](Node& n, float v) {
        Vec3 p = n.Position();
        p.x = v;
        n.SetPosition(p);
    });
}

Tween DOMoveY(Node* node, float y, float duration) {
    return NodeTween(node, y, duration, [](Node& n) { return n.Position().y; }, [](Node& n, float v) {
        Vec3 p = n.Position();
        p.y = v;
        n.SetPosition(p);
    });
}

Tween DOLocalMove(Node* node, Vec3 to, float duration) {
    return NodeTween(node, to, duration, [](Node& n) { return n.LocalPosition(); },
                     [](Node& n, Vec3 v) { n.SetLocalPosition(v); });
}

Tween DOLocalMoveX(Node* node, float x, float duration) {
    return NodeTween(node, x, duration, [](Node& n) { return n.LocalPosition().x; }, [](Node& n, float v) {
        Vec3 p = n.LocalPosition();
        p.x = v;
        n.SetLocalPosition(p);
    });
}

Tween DOLocalMoveY(Node* node, float y, float duration) {
    return NodeTween(node, y, duration, [](Node& n) { return n.LocalPosition().y; }, [](Node& n, float v) {
        Vec3 p = n.LocalPosition();
        p.y = v;
        n.SetLocalPosition(p);
    });
}

Tween DOScale(Node* node, float to, float duration) { return DOScale(node, Vec3{to, to, to}, duration); }

Tween DOScale(Node* node, Vec3 to, float duration) {
    return NodeTween(node, to, duration, [](Node& n) { return n.LocalScale(); },
                     [](Node& n, Vec3 v) { n.SetLocalScale(v); });
}

Tween DOScaleX(Node* node, float x, float duration) {
    return NodeTween(node, x, duration, [](Node& n) { return n.LocalScale().x; }, [](Node& n, float v) {
        Vec3 s = n.LocalScale();
        s.x = v;
        n.SetLocalScale(s);
    });
}

Tween DOScaleY(Node* node, float y, float duration) {
    return NodeTween(node, y, duration, [](Node& n) { return n.LocalScale().y; }, [](Node& n, float v) {
        Vec3 s = n.LocalScale();
        s.y = v;
        n.SetLocalScale(s);
    });
}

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
