/*
 * Turns a sprite into one textured quad: the node's world matrix maps the sprite's local rectangle
 * to four corners, and a quad whose surrounding box overlaps the camera's visible area goes to the
 * queue.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Node.h"

namespace engine {

void SpriteRenderer::WorldCorners(Vec2 out[4]) const {
    GetNode().WorldMatrix().ApplyCorners(_sprite ? _sprite->LocalBounds() : Rect{}, out);
}

Rect SpriteRenderer::Bounds() const {
    // WorldCorners needs the node's matrix, so this check has to come first.
    if (!NodePtr()) return {};
    Vec2 c[4];
    WorldCorners(c);
    Rect r{c[0].x, c[0].y, c[0].x, c[0].y};
    for (int i = 1; i < 4; ++i) r = r.Union({c[i].x, c[i].y, c[i].x, c[i].y});
    return r;
}

void SpriteRenderer::CollectDraws(RenderQueue& queue) {
    if (!_sprite || !_sprite->Tex) return;
    DrawCommand cmd;
    WorldCorners(cmd.Corners);
    // Cheap cull against what the camera sees.
    Rect box{cmd.Corners[0].x, cmd.Corners[0].y, cmd.Corners[0].x, cmd.Corners[0].y};
    for (int i = 1; i < 4; ++i) box = box.Union({cmd.Corners[i].x, cmd.Corners[i].y, cmd.Corners[i].x, cmd.Corners[i].y});
    if (!box.Overlaps(queue.View().Visible)) return;
    cmd.Tex = _sprite->Tex.get();
    cmd.Mat = _material.get();
    Rect uv = _sprite->Uv();
    // Flipping swaps texture coordinates, 0.25..0.5 becoming 0.5..0.25, and leaves the corners
    // alone, so it never moves the quad or changes Bounds.
    if (_flipX) std::swap(uv.xMin, uv.xMax);
    if (_flipY) std::swap(uv.yMin, uv.yMax);
    cmd.Uv = uv;
    cmd.Tint = _color;
    cmd.SortingOrder = _sortingOrder;
    cmd.Sequence = Sequence();
    cmd.Layer = GetNode().Layer();
    cmd.Mask = _maskInteraction;
    queue.Submit(cmd);
}

}  // namespace engine
