/*
 * Turns an image's sprite, fill settings and colour into one draw command in pass space. Populate
 * takes the fitted box from DrawnRect, cuts it and the texture rectangle together for a partial
 * fill, and submits a quad. A partial radial fill goes to PopulateRadial instead, which submits a
 * triangle fan. Corners are computed in the node's local space and pass through ctx.ToPass last,
 * so rotation and scale need no handling here.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;
}

void Image::SetNativeSize() {
    auto* rt = GetRectTransform();
    if (!rt || !_sprite) return;
    // A sprite 300 pixels wide at 200 pixels per unit gets a box 150 wide.
    const float scale = REFERENCE_PIXELS_PER_UNIT / _sprite->PixelsPerUnit;
    rt->SetSize(_sprite->PixelSize() * scale);
}

Rect Image::DrawnRect() const {
    auto* rt = GetRectTransform();
    Rect box = rt ? rt->LocalRect() : Rect{};
    // Zero or negative heights would break the aspect divisions below, so the box is returned
    // unfitted.
    if (!_preserveAspect || !_sprite || _sprite->Region.Height() <= 0 || box.Height() <= 0) return box;
    const float spriteAspect = _sprite->Region.Width() / _sprite->Region.Height();
    const float boxAspect = box.Width() / box.Height();
    const Vec2 c = box.Center();
    // A sprite wider than the box is limited by width: aspect 4 in a 200x100 box gives 200x50,
    // centred.
    if (spriteAspect > boxAspect) {
        const float h = box.Width() / spriteAspect;
        return Rect::FromCenter(c, {box.Width(), h});
    }
    return Rect::FromCenter(c, {box.Height() * spriteAspect, box.Height()});
}

void Image::Populate(const UiDrawContext& ctx) {
    const Color color = DrawColor(ctx);
    if (color.a <= 0) return;
    Rect box = DrawnRect();
    if (box.Width() == 0 || box.Height() == 0) return;
    Rect uv = _sprite ? _sprite->Uv() : Rect{0, 0, 1, 1};
    const float fill = _type == ImageType::Filled ? _fillAmount : 1.0f;
    if (fill <= 0) return;
    // A radial fill of exactly 1 skips this block and is drawn as the plain quad.
    if (_type == ImageType::Filled && fill < 1) {
        if (_fillMethod == FillMethod::Radial360) {
            PopulateRadial(ctx, box, uv, color);
            return;
        }
        if (_fillMethod == FillMethod::Horizontal) {
            // Box and texture are cut by the same fraction, so the picture is revealed rather than
            // squeezed: 200 wide at fill 0.25 shows 50 units and a quarter of the texture.
            const float w = box.Width() * fill, uw = uv.Width() * fill;
            if (_fillOrigin == 1) {
                box.xMin = box.xMax - w;
                uv.xMin = uv.xMax - uw;
            } else {
                box.xMax = box.xMin + w;
                uv.xMax = uv.xMin + uw;
            }
        } else {
            // uv y grows downwards: the bottom of the box is uv.yMax.
            const float h = box.Height() * fill, uh = uv.Height() * fill;
            // Keeping the top of the box means keeping uv.yMin, so the texture is cut at its yMax
            // end.
            if (_fillOrigin == 1) {
                box.yMin = box.yMax - h;
                uv.yMax = uv.yMin + uh;
            } else {
                box.yMax = box.yMin + h;
                uv.yMin = uv.yMax - uh;
            }
        }
    }
    DrawCommand cmd;
    cmd.Corners[0] = ctx.ToPass.Apply({box.xMin, box.yMin});
    cmd.Corners[1] = ctx.ToPass.Apply({box.xMax, box.yMin});
    cmd.Corners[2] = ctx.ToPass.Apply({box.xMax, box.yMax});
    cmd.Corners[3] = ctx.ToPass.Apply({box.xMin, box.yMax});
    cmd.Tex = _sprite ? _sprite->Tex.get() : nullptr;
    cmd.Mat = _material.get();
    cmd.Uv = uv;
    cmd.Tint = color;
    ctx.Submit(cmd);
}

// A fan from the centre over the swept part of the box. Angles are measured in the
// box's normalised square, so a quarter of the fill always ends at a corner.
void Image::PopulateRadial(const UiDrawContext& ctx, const Rect& box, const Rect& uv, Color color) {
    static const float START[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    // SetFillOrigin accepts any integer, so the index is clamped before reading the table.
    const float start = START[std::clamp(_fillOrigin, 0, 3)];
    // With y up, positive angles run counter-clockwise, hence the negative sweep for clockwise.
    const float sweep = 360.0f * _fillAmount * (_fillClockwise ? -1.0f : 1.0f);
    // Points on the square [-1,1]^2 at angle a (degrees).
    auto onSquare = [](float a) {
        const float r = a * DEG_TO_RAD;
        const float cx = std::cos(r), cy = std::sin(r);
        // Dividing by the larger component pushes a circle point out to the square's edge: 45
        // degrees becomes (1, 1).
        const float t = 1.0f / std::max(std::fabs(cx), std::fabs(cy));
        return Vec2{cx * t, cy * t};
    };
    std::vector<float> angles{start};
    // Corners sit at 45 + 90k degrees; add those strictly inside the sweep, in sweep order.
    const float end = start + sweep;
    constexpr float EPS = 1e-4f;
    if (sweep > 0) {
        float c = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f);
        while (c <= start + EPS) c += 90.0f;
        for (; c < end - EPS; c += 90.0f) angles.push_back(c);
    } else {
        // From -90 the ceil gives -45, and the loop steps back to -135, the first corner
        // clockwise. At fill 0.25 the end is -180, so the angles are -90, -135, -180.
        float c = 45.0f + 90.0f * std::ceil((start - 45.0f) / 90.0f);
        while (c >= start - EPS) c -= 90.0f;
        for (; c > end + EPS; c -= 90.0f) angles.push_back(c);
    }
    angles.push_back(end);

    auto vertexAt = [&](Vec2 sq) {
        const float fx = (sq.x + 1) * 0.5f, fy = (sq.y + 1) * 0.5f;  // 0..1 in the box, y up
        const Vec2 local{Lerp(box.xMin, box.xMax, fx), Lerp(box.yMin, box.yMax, fy)};
        const Vec2 tex{Lerp(uv.xMin, uv.xMax, fx), Lerp(uv.yMax, uv.yMin, fy)};
        return DrawVertex{ctx.ToPass.Apply(local), tex, Color::White()};
    };
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    // The centre must be vertex 0, because each triangle below starts from index 0. Three angles
    // make four vertices and two triangles.
    vertices.push_back(vertexAt({0, 0}));
    for (float a : angles) vertices.push_back(vertexAt(onSquare(a)));
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    DrawCommand cmd;
    cmd.Tex = _sprite ? _sprite->Tex.get() : nullptr;
    cmd.Mat = _material.get();
    cmd.Tint = color;
    ctx.SubmitMesh(cmd, vertices, indices);
}

}  // namespace engine
