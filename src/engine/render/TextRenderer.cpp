/*
 * Draws world text as a textured quad: it picks a raster size from the camera's resolution and the
 * node's vertical scale, gets the texture from the rasterizer, places it around the node by
 * alignment and submits it.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderQueue.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Node.h"

namespace engine {

void TextRenderer::CollectDraws(RenderQueue& queue) {
    if (_text.empty() || _style.Size <= 0) return;
    const Node& node = GetNode();
    const Vec3 scale = node.LossyScale();
    const float worldLine = _style.Size / 100.0f;  // world units per font size unit
    const float ppu = queue.View().PixelsPerUnit * std::max(std::fabs(scale.y), 1e-4f);
    const int pixelSize = std::clamp(static_cast<int>(std::lround(worldLine * ppu)), 1, 512);
    // Dividing by the rounded, clamped size keeps the text's world size independent of the raster.
    // With Size 50 and 108 pixels per unit, 54 pixels span 0.5 units; a node scale of 2 rasters at
    // 108 pixels, still 0.5 local units, which the matrix then doubles.
    const float unitsPerPixel = worldLine / static_cast<float>(pixelSize);
    const int wrap = _wrapWidth > 0 ? static_cast<int>(std::lround(_wrapWidth / unitsPerPixel)) : 0;
    TexturePtr tex = TextRasterizer::Render(_text, _style.Font, pixelSize, wrap, _style.Horizontal);
    if (!tex) return;
    const float w = tex->Width() * unitsPerPixel, h = tex->Height() * unitsPerPixel;
    const float x0 = _style.Horizontal == HorizontalAlign::Left ? 0 : _style.Horizontal == HorizontalAlign::Right ? -w : -w / 2;
    const float y0 = _style.Vertical == VerticalAlign::Bottom ? 0 : _style.Vertical == VerticalAlign::Top ? -h : -h / 2;
    const Affine2& m = node.WorldMatrix();
    DrawCommand cmd;
    cmd.Corners[0] = m.Apply({x0, y0});
    cmd.Corners[1] = m.Apply({x0 + w, y0});
    cmd.Corners[2] = m.Apply({x0 + w, y0 + h});
    cmd.Corners[3] = m.Apply({x0, y0 + h});
    cmd.Tex = tex.get();
    cmd.Tint = _color;
    cmd.SortingOrder = _sortingOrder;
    cmd.Sequence = Sequence();
    cmd.Layer = node.Layer();
    queue.Submit(cmd);
    // The command holds a raw pointer, and the rasterizer's cache may evict this texture before
    // the queue is drawn.
    queue.KeepAlive(std::move(tex));
}

}  // namespace engine
