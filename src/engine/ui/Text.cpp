/*
 * Turns a string into one textured quad. Populate rasterises the text near its on-screen size,
 * scales the picture back to canvas units, aligns it in the box and submits it through the
 * context. The preferred sizes are measured at canvas size instead, so they do not depend on the
 * screen's scale.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextRasterizer.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Raster scales step by 2^(1/4) so a scale tween does not set the text anew every frame.
float BucketScale(float scale) {
    if (scale <= 0) return 1;
    // Scale 1.1 has log2 0.1375, times four 0.55, rounded up to 1, giving 2^0.25 = 1.19. The small
    // subtraction keeps a scale already on a step from jumping to the next through rounding error.
    return std::exp2(std::ceil(std::log2(scale) * 4.0f - 1e-3f) / 4.0f);
}
}  // namespace

float Text::PreferredWidth() const {
    const int px = std::max(1, static_cast<int>(std::lround(_style.Size)));
    return TextRasterizer::Measure(_text, _style.Font, px, 0, _style.Horizontal).x * (_style.Size / px);
}

float Text::PreferredHeight() const {
    auto* rt = GetRectTransform();
    const int px = std::max(1, static_cast<int>(std::lround(_style.Size)));
    const float k = _style.Size / px;
    const int wrap = _style.Wrap && rt ? static_cast<int>(std::lround(rt->LocalRect().Width() / k)) : 0;
    return TextRasterizer::Measure(_text, _style.Font, px, wrap, _style.Horizontal).y * k;
}

void Text::Populate(const UiDrawContext& ctx) {
    if (_text.empty() || _style.Size <= 0) return;
    const Color color = DrawColor(ctx);
    if (color.a <= 0) return;
    auto* rt = GetRectTransform();
    const Rect box = rt ? rt->LocalRect() : Rect{};
    const float scale = BucketScale(ctx.PixelScale);
    const int px = std::clamp(static_cast<int>(std::lround(_style.Size * scale)), 1, 1024);
    // Taken from the rounded px, so the drawn size stays true: Size 20 at scale 1.19 gives px 24
    // and 0.833 units per pixel.
    const float unitsPerPixel = _style.Size / static_cast<float>(px);  // canvas units per raster pixel
    // 0 stands for no wrapping, so a very narrow box is held at 1.
    const int wrap = _style.Wrap && box.Width() > 0 ? std::max(1, static_cast<int>(std::floor(box.Width() / unitsPerPixel))) : 0;
    TexturePtr tex = TextRasterizer::Render(_text, _style.Font, px, wrap, _style.Horizontal);
    if (!tex) return;
    const float w = tex->Width() * unitsPerPixel, h = tex->Height() * unitsPerPixel;
    float x0 = box.xMin;
    if (_style.Horizontal == HorizontalAlign::Center) x0 = box.Center().x - w / 2;
    else if (_style.Horizontal == HorizontalAlign::Right) x0 = box.xMax - w;
    float y0 = box.yMax - h;
    if (_style.Vertical == VerticalAlign::Middle) y0 = box.Center().y - h / 2;
    else if (_style.Vertical == VerticalAlign::Bottom) y0 = box.yMin;
    DrawCommand cmd;
    cmd.Corners[0] = ctx.ToPass.Apply({x0, y0});
    cmd.Corners[1] = ctx.ToPass.Apply({x0 + w, y0});
    cmd.Corners[2] = ctx.ToPass.Apply({x0 + w, y0 + h});
    cmd.Corners[3] = ctx.ToPass.Apply({x0, y0 + h});
    cmd.Tex = tex.get();
    cmd.Tint = color;
    ctx.Submit(cmd);
    // The command holds only a raw pointer, so the queue must keep the texture alive. The move
    // comes last because tex is read above.
    ctx.Queue->KeepAlive(std::move(tex));
}

}  // namespace engine
