/*
 * Draws a queue of commands onto a pass, either with the processor's own painter or through SDL.
 * Draw walks the commands in order and sends layered materials to DrawLayered, runs with one mask
 * setting to DrawMaskedRun and the rest to DrawOne. Both the painter and the geometry batch hold
 * work back, so whoever changes the target, the clip or the way of drawing must flush them first,
 * or shapes land out of order. Masked and layered draws build their image aside, in a scratch
 * target or a processor image, before it is laid over the pass.
 */
#include "engine/render/QueueDrawer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/PaintOpBuilder.h"
#include "engine/render/PolygonClip.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/TextureImpl.h"

namespace engine {

namespace {

// The half rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Values outside 0..1 are
// clamped first, so the cast can't wrap.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The texels `uv` covers (mirrored uvs give the same box), at least one pixel each way.
SDL_Rect SourceRect(SDL_Texture* tex, const Rect& uv) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const float u0 = std::min(uv.xMin, uv.xMax), u1 = std::max(uv.xMin, uv.xMax);
    const float v0 = std::min(uv.yMin, uv.yMax), v1 = std::max(uv.yMin, uv.yMax);
    // Both edges are rounded and then subtracted, so two neighbouring pieces of a sheet meet at
    // the same texel without a gap: on 64 texels, u 0.25..0.5 gives 16 texels starting at 16.
    const int sx = static_cast<int>(std::lround(u0 * tw)), sy = static_cast<int>(std::lround(v0 * th));
    return {sx, sy, std::max(1, static_cast<int>(std::lround(u1 * tw)) - sx),
            std::max(1, static_cast<int>(std::lround(v1 * th)) - sy)};
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_BlendMode ToSdl(BlendMode m) { return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Corner offsets in target pixels below this count as none when a quad is tested for being
// unturned.
constexpr float AXIS_EPS = 1e-3f;

// The first pixel whose centre lies at or right of (below) an edge at `v`: the one rule by
// which every shape is placed on pixels.
int SnapToPixel(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }

// Coordinates small enough to be placed on whole pixels as they are (far-off or broken
// shapes take the clipped path instead).
bool OnCanvasScale(float x, float y) { return std::fabs(x) < 1e7f && std::fabs(y) < 1e7f; }

// The drawer whose pass is being drawn (it may hold canvas steps not yet carried out).
QueueDrawer* gDrawing = nullptr;

// Corners run bottom left, bottom right, top right, top left. A mirrored quad still passes, but
// one turned by 90 degrees doesn't, since its first edge is then vertical. A NaN corner fails each
// comparison it enters, so such a quad goes the clipped way.
bool IsAxisAligned(const SDL_FPoint p[4]) {
    return std::fabs(p[0].y - p[1].y) < AXIS_EPS && std::fabs(p[3].y - p[2].y) < AXIS_EPS &&
           std::fabs(p[0].x - p[3].x) < AXIS_EPS && std::fabs(p[1].x - p[2].x) < AXIS_EPS;
}

}  // namespace

QueueDrawer::~QueueDrawer() {
    // The capture image belongs to this drawer; CaptureOnProcessor makes it and replaces it when
    // it grows.
    if (_captureImage) SDL_FreeSurface(_captureImage);
}

void QueueDrawer::SetRenderer(SDL_Renderer* renderer, uint64_t epoch) {
    _renderer = renderer;
    _epoch = epoch;
    // Collected geometry is dropped, not drawn: it names textures of the renderer that was set
    // before.
    _batchVertices.clear();
    _batchIndices.clear();
    _geometryCalls = 0;
    SDL_RendererInfo info{};
    // A null renderer or a failed query counts as not GPU, which leaves batching off in Auto mode
    // and lets render targets be read back for painting.
    _gpu = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

// Resolves what a command samples to an SDL texture, with the material's main texture going before
// the command's own. `drawnWidth` is the width in pixels the whole picture would have at this
// scale, not just the part shown. The optional outputs are reset first, so they are defined on the
// early returns as well. Null means there is nothing to sample.
SDL_Texture* QueueDrawer::TextureFor(const DrawCommand& cmd, const Pass& pass, float drawnWidth, bool* opaque,
                                     SDL_Surface** pixels, engine::PixelBox* core, engine::PictureMaps** maps) const {
    if (opaque) *opaque = false;
    if (pixels) *pixels = nullptr;
    if (core) *core = {};
    if (maps) *maps = nullptr;
    const Texture* tex = cmd.Tex;
    TexturePtr fromMaterial;
    if (cmd.Mat) {
        fromMaterial = cmd.Mat->MainTexture();
        if (fromMaterial) tex = fromMaterial.get();
    }
    if (!tex || tex == pass.TargetTexture) return nullptr;  // never sample the image being drawn
    auto& impl = tex->GetImpl();
    // A render target fills none of the optional outputs. `pixels` stays null, which is how Paint
    // knows to fetch them through TargetPixels.
    if (impl.TextureKind == Texture::Kind::Target) return impl.ResolveTarget(_renderer, _epoch);
    // A picture is never rasterised with more pixels than the target has, however large it
    // is drawn (only a part of it can show).
    const double aspect = static_cast<double>(std::max(tex->Width(), 1)) / std::max(tex->Height(), 1);
    // (Raster sizes are rounded up by at most one step of 2^(1/8), so the cap leaves that room.)
    const float widest = static_cast<float>(std::sqrt(static_cast<double>(pass.Width) * pass.Height * aspect) / 1.0906);
    // Replaced before the cap, because std::min would pass a NaN in its first argument straight
    // through.
    if (!std::isfinite(drawnWidth)) drawnWidth = static_cast<float>(tex->Width());
    // For a square picture on a 1920x1080 pass the cap is sqrt(1920 * 1080) / 1.0906, about 1320
    // pixels, however far the view is zoomed in.
    drawnWidth = std::min(drawnWidth, std::max(widest, 1.0f));
    return impl.Resolve(_renderer, _epoch, drawnWidth, opaque, pixels, core, maps);
}

// Describes a surface to the painter, with the pitch turned from bytes into pixels. The maps are
// built here, on the first draw that needs them, so pictures that are only copied 1:1 don't pay
// for them. No surface gives an empty image, which stands for an untextured shape.
engine::PaintImage QueueDrawer::TurnedImage(SDL_Surface* pixels, engine::PictureMaps* maps) {
    if (!pixels) return {};
    engine::PaintImage image{static_cast<const uint32_t*>(pixels->pixels), pixels->pitch / 4, pixels->w, pixels->h};
    if (maps) {
        maps->Build(image.Pixels, image.Pitch, image.Width, image.Height);
        // Build refuses unusable sizes. The image then goes on without maps instead of with maps
        // of something else.
        if (maps->BuiltFor(image.Pixels)) {
            image.Premultiplied = maps->Premultiplied();
            image.FlatSquares = maps->FlatSquares();
        }
    }
    return image;
}

// Finds the pixels a command may touch: the bounds of its transformed corners, cut by its clip and
// by the pass. It returns false when nothing is left, and `out` is then not written.
bool QueueDrawer::PixelBox(const RenderQueue& queue, const DrawCommand& cmd, const Pass& pass, SDL_Rect& out) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto grow = [&](Vec2 w) {
        const Vec2 p = pass.ToPixels.Apply(w);
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    };
    if (cmd.VertexCount > 0) {
        const auto& v = queue.Vertices();
        for (uint32_t i = 0; i < cmd.VertexCount; ++i) grow(v[cmd.FirstVertex + i].Position);
    } else {
        for (const Vec2& c : cmd.Corners) grow(c);
    }
    if (cmd.Clip) {
        const Vec2 a = pass.ToPixels.Apply({cmd.ClipRect.xMin, cmd.ClipRect.yMin});
        const Vec2 b = pass.ToPixels.Apply({cmd.ClipRect.xMax, cmd.ClipRect.yMax});
        // The transform may turn an axis around, so the smaller and larger clip edges are picked
        // after it rather than assumed.
        x0 = std::max(x0, std::min(a.x, b.x)); x1 = std::min(x1, std::max(a.x, b.x));
        y0 = std::max(y0, std::min(a.y, b.y)); y1 = std::min(y1, std::max(a.y, b.y));
    }
    const SDL_Rect in = pass.Limit ? *pass.Limit : SDL_Rect{0, 0, pass.Width, pass.Height};
    // Rounded outwards, so partly touched pixels are included: 10.2..20.1 becomes 10..21, 11
    // pixels wide. ClipPixels rounds to the nearest pixel instead, because it is a cutting edge
    // and not a bound.
    const int ix0 = std::max(in.x, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(in.y, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(in.x + in.w, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(in.y + in.h, static_cast<int>(std::ceil(y1)));
    if (ix1 <= ix0 || iy1 <= iy0) return false;
    out = {ix0, iy0, ix1 - ix0, iy1 - iy0};
    return true;
}

// The box a command may write to, in whole pixels: its clip within the pass, or the pass's limit
// or full size when it has no clip. The painter and the SDL path both cut to this box, so a
// clipped shape ends at the same pixel either way.
SDL_Rect QueueDrawer::ClipPixels(const DrawCommand& cmd, const Pass& pass) const {
    const SDL_Rect whole = pass.Limit ? *pass.Limit : SDL_Rect{0, 0, pass.Width, pass.Height};
    if (!cmd.Clip) return whole;
    const Vec2 a = pass.ToPixels.Apply({cmd.ClipRect.xMin, cmd.ClipRect.yMin});
    const Vec2 b = pass.ToPixels.Apply({cmd.ClipRect.xMax, cmd.ClipRect.yMax});
    // Rounded to whole pixels and kept inside the target (NaN keeps nothing).
    auto px = [&](float v, int size) {
        const float c = std::clamp(v, 0.0f, static_cast<float>(size));
        return std::isnan(v) ? 0 : static_cast<int>(std::lround(c));
    };
    const int x0 = px(std::min(a.x, b.x), pass.Width), x1 = px(std::max(a.x, b.x), pass.Width);
    const int y0 = px(std::min(a.y, b.y), pass.Height), y1 = px(std::max(a.y, b.y), pass.Height);
    // Clamping can put both edges on the same border, which gives a width or height of 0; callers
    // take that as nothing to draw.
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!pass.Limit) return r;
    SDL_Rect inside{0, 0, 0, 0};
    SDL_IntersectRect(&r, &whole, &inside);
    return inside;
}

// Brings SDL's clip in line with the command and returns false when the command can't show.
// `_clipOn` mirrors whether a clip set here is still active, so code that resets SDL's clip by
// hand must clear it too.
bool QueueDrawer::ApplyClip(const DrawCommand& cmd, const Pass& pass) {
    if (!cmd.Clip) {
        if (_clipOn) {
            // The batch was collected under the old clip and must be drawn before the clip
            // changes.
            FlushBatch();
            SDL_RenderSetClipRect(_renderer, nullptr);
        }
        _clipOn = false;
        return true;
    }
    const SDL_Rect r = ClipPixels(cmd, pass);
    // SDL takes an empty clip box as "no clipping": an empty viewport shows nothing instead.
    if (r.w == 0 || r.h == 0) return false;
    SDL_Rect current{};
    SDL_RenderGetClipRect(_renderer, &current);
    // An unchanged clip returns without a flush, so neighbouring commands in one viewport can
    // share a batch.
    if (_clipOn && SDL_RectEquals(&current, &r)) return true;
    FlushBatch();
    SDL_RenderSetClipRect(_renderer, &r);
    _clipOn = true;
    return true;
}

bool QueueDrawer::Painting(const Pass& pass) const {
    // The painter writes 32-bit ARGB straight into the surface, so it needs a pass that has one in
    // that format and isn't aimed at an SDL target.
    return pass.Direct && !pass.Target && SoftwareBlit::Enabled() && pass.Direct->format->format == SDL_PIXELFORMAT_ARGB8888;
}

void QueueDrawer::FlushPainter() {
    if (!_painter.Pending()) return;
    SDL_RenderFlush(_renderer);  // whatever SDL still holds for the canvas lands first
    _painter.Flush();
    // A pass can flush several times, so the bands keep their highest value while the hidden
    // pixels add up.
    _lastBands = std::max(_lastBands, _painter.LastBands());
    _hiddenPixels += _painter.LastHiddenPixels();
}

void QueueDrawer::FlushDrawing() {
    // Static, so code without a drawer at hand can get the held canvas steps carried out. It does
    // nothing when no pass is being drawn.
    if (gDrawing) gDrawing->FlushPainter();
}

// The picture a command reads: the material's main texture if it has one, otherwise its own.
// `hold` keeps the material's texture alive, so the caller must keep it as long as it uses the
// returned pointer.
const Texture* QueueDrawer::Sampled(const DrawCommand& cmd, TexturePtr& hold) {
    hold = cmd.Mat ? cmd.Mat->MainTexture() : nullptr;
    return hold ? hold.get() : cmd.Tex;
}

bool QueueDrawer::Paintable(const DrawCommand& cmd) const {
    TexturePtr hold;
    const Texture* tex = Sampled(cmd, hold);
    // A render target is read back to the processor to be painted (the software renderer's
    // read is a copy); a GPU one stays with SDL.
    return !tex || tex->GetKind() != Texture::Kind::Target || !_gpu;
}

SDL_Surface* QueueDrawer::TargetPixels(const DrawCommand& cmd, const Pass& pass) const {
    TexturePtr hold;
    const Texture* tex = Sampled(cmd, hold);
    // The target being drawn is excluded, as in TextureFor, so an image is not read while it is
    // written.
    if (!tex || tex == pass.TargetTexture || tex->GetKind() != Texture::Kind::Target) return nullptr;
    return tex->GetImpl().TargetPixels(_renderer, _epoch);
}

void QueueDrawer::AimPainter(const Pass& pass) {
    // The painter is recognised by its pixel address, so aiming at the same surface again costs
    // nothing. Steps queued for another surface are carried out before the painter turns away from
    // it.
    if (_painter.Target().Pixels == pass.Direct->pixels) return;
    FlushPainter();
    _painter.SetTarget(static_cast<uint32_t*>(pass.Direct->pixels), pass.Direct->pitch / 4, pass.Direct->w, pass.Direct->h);
}

// Queues a command as painter steps. True means it is dealt with, even if nothing of it shows;
// false means the caller has to draw it through SDL. DrawOne flushes the painter before it does
// that, which keeps the drawing order.
bool QueueDrawer::Paint(const RenderQueue& queue, const DrawCommand& cmd, const Pass& pass) {
    if (!Paintable(cmd)) return false;
    AimPainter(pass);
    const SDL_Rect c = ClipPixels(cmd, pass);
    // The painter's clip box excludes its X1 and Y1, while the texel boxes used further down
    // include theirs.
    const engine::PixelBox clip{c.x, c.y, c.x + c.w, c.y + c.h};
    if (clip.Empty()) return true;
    const Color matColor = cmd.Mat ? cmd.Mat->GetColor(Material::COLOR) : Color::White();
    const bool additive = cmd.Blend == BlendMode::Additive;
    TexturePtr hold;
    const bool textured = Sampled(cmd, hold) != nullptr;
    PaintOp ops[2];

    if (cmd.VertexCount > 0) {
        const auto& v = queue.Vertices();
        float minX = 1e30f, maxX = -1e30f, minU = 1e30f, maxU = -1e30f;
        for (uint32_t i = 0; i < cmd.VertexCount; ++i) {
            const float x = pass.ToPixels.Apply(v[cmd.FirstVertex + i].Position).x;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minU = std::min(minU, v[cmd.FirstVertex + i].Uv.x);
            maxU = std::max(maxU, v[cmd.FirstVertex + i].Uv.x);
        }
        SDL_Surface* pixels = nullptr;
        engine::PictureMaps* maps = nullptr;
        // The drawn width is stretched from the used part to the whole picture: 100 pixels across
        // u 0.25..0.75 ask for a raster 200 wide. The lower bound keeps a mesh with a single u
        // from dividing by zero.
        if (textured && !TextureFor(cmd, pass, (maxX - minX) / std::max(maxU - minU, 1e-4f), nullptr, &pixels, nullptr, &maps))
            return true;
        if (textured && !pixels && !(pixels = TargetPixels(cmd, pass))) return true;
        const PaintImage image = TurnedImage(pixels, maps);
        // Inclusive bounds: the last readable texel is w - 1, h - 1.
        const engine::PixelBox texels = pixels ? engine::PixelBox{0, 0, pixels->w - 1, pixels->h - 1} : engine::PixelBox{};
        const auto& indices = queue.Indices();
        for (uint32_t t = 0; t + 2 < cmd.IndexCount; t += 3) {
            PaintCorner corners[3];
            Color tint{0, 0, 0, 0};
            for (int k = 0; k < 3; ++k) {
                const int index = indices[cmd.FirstIndex + t + k];
                if (index < 0 || static_cast<uint32_t>(index) >= cmd.VertexCount) return true;
                const DrawVertex& dv = v[cmd.FirstVertex + index];
                const Vec2 p = pass.ToPixels.Apply(dv.Position);
                // Texture coordinates go to the painter in texels, not in 0..1. Without a picture
                // the width and height are 0, so they vanish.
                corners[k] = {p.x, p.y, dv.Uv.x * image.Width, dv.Uv.y * image.Height};
                // One tint per triangle: the mean of its corners' (the game's meshes tint evenly).
                const Color vt = Multiply(Multiply(dv.Tint, cmd.Tint), matColor);
                tint = {tint.r + vt.r / 3, tint.g + vt.g / 3, tint.b + vt.b / 3, tint.a + vt.a / 3};
            }
            // Triangles without alpha add nothing under either blend, so they are left out of the
            // queue.
            if (tint.a <= 0.0f) continue;
            if (PaintOpBuilder::Polygon(corners, 3, image, texels, tint, additive, clip, ops[0])) _painter.Add(ops[0]);
        }
        return true;
    }

    const Color tint = Multiply(cmd.Tint, matColor);
    if (tint.a <= 0.0f) return true;
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 q = pass.ToPixels.Apply(cmd.Corners[i]);
        p[i] = {q.x, q.y};
    }
    bool opaque = false;
    SDL_Surface* pixels = nullptr;
    engine::PixelBox core;
    engine::PictureMaps* maps = nullptr;
    // The length of the bottom edge, so a turned picture asks for the same raster width as an
    // upright one.
    const float edge = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
    const float uvW = std::max(std::fabs(cmd.Uv.xMax - cmd.Uv.xMin), 1e-4f);
    if (textured && !TextureFor(cmd, pass, edge / uvW, &opaque, &pixels, &core, &maps)) return true;
    if (textured && !pixels) pixels = TargetPixels(cmd, pass);
    // No pixels to read on the processor, but SDL has a texture, so the command is handed back to
    // it.
    if (textured && !pixels) return false;
    const Rect& uv = cmd.Uv;
    // The exact copy is taken only outside a mask and while the painter's blits agree with SDL's.
    // Otherwise an upright picture goes the general way below, like a turned one.
    if (pixels && IsAxisAligned(p) && !_painter.InMask() && SoftwareBlit::MatchesSdl()) {
        // A picture drawn at its own size (within half a pixel) is copied 1:1, bit for bit as
        // SDL would, on the pixels its box covers.
        const engine::PixelBox src = PaintOpBuilder::Texels(uv, pixels->w, pixels->h);
        const int sw = src.X1 - src.X0 + 1, sh = src.Y1 - src.Y0 + 1;
        const float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        const float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
        // A 64-texel picture drawn 64.3 pixels wide is copied; at 64.6 it is scaled. The scale
        // check keeps far-off positions from overflowing the conversion to int.
        if (std::fabs(x1 - x0 - sw) < 0.5f && std::fabs(y1 - y0 - sh) < 0.5f && OnCanvasScale(x0, y0)) {
            const int dx = SnapToPixel(x0), dy = SnapToPixel(y0);
            PaintOp& op = ops[0];
            op.What = PaintOp::Kind::Copy;
            op.Box = engine::PixelBox{dx, dy, dx + sw, dy + sh}.Intersect(clip);
            if (op.Box.Empty()) return true;
            op.Image = {static_cast<const uint32_t*>(pixels->pixels), pixels->pitch / 4, pixels->w, pixels->h};
            // Mirrored corners and mirrored uvs cancel each other out. Pixel rows grow downwards,
            // so for Y the mirrored case is the top corner p[3] lying below p[0].
            op.FlipX = (p[1].x < p[0].x) != (uv.xMin > uv.xMax);
            op.FlipY = (p[3].y > p[0].y) != (uv.yMin > uv.yMax);
            // Where the copy starts reading after the clip has cut it. With texels 0..63, dx at 10
            // and the box starting at 15, it begins at texel 5, or at 63 - 5 = 58 when mirrored.
            op.FromX = op.FlipX ? src.X1 - (op.Box.X0 - dx) : src.X0 + (op.Box.X0 - dx);
            op.FromY = op.FlipY ? src.Y1 - (op.Box.Y0 - dy) : src.Y0 + (op.Box.Y0 - dy);
            const SDL_Color m = ToSdl(tint);
            op.Modulate[0] = m.r;
            op.Modulate[1] = m.g;
            op.Modulate[2] = m.b;
            op.Modulate[3] = m.a;
            op.Additive = additive;
            // An opaque, untinted alpha draw replaces what lies beneath, so blending can be
            // skipped and the whole box marked as covered. An additive draw never qualifies,
            // because what is under it still counts.
            op.Plain = opaque && m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255 && !additive;
            op.Covers = op.Plain ? PaintOp::Cover::Whole : PaintOp::Cover::None;
            _painter.Add(op);
            return true;
        }
    }
    const PaintImage image = TurnedImage(pixels, maps);
    const float w = static_cast<float>(image.Width), h = static_cast<float>(image.Height);
    // Corner i takes uv: BL=(xMin,yMax) BR=(xMax,yMax) TR=(xMax,yMin) TL=(xMin,yMin).
    const PaintCorner corners[4] = {{p[0].x, p[0].y, uv.xMin * w, uv.yMax * h},
                                    {p[1].x, p[1].y, uv.xMax * w, uv.yMax * h},
                                    {p[2].x, p[2].y, uv.xMax * w, uv.yMin * h},
                                    {p[3].x, p[3].y, uv.xMin * w, uv.yMin * h}};
    const engine::PixelBox texels = pixels ? PaintOpBuilder::Texels(uv, pixels->w, pixels->h) : engine::PixelBox{};
    // One quad gives up to two steps, which is why `ops` holds two. `n` says how many were
    // written, and it may be 0.
    const int n = PaintOpBuilder::Quad(corners, image, texels, tint, additive, clip, ops);
    for (int i = 0; i < n; ++i) {
        // The octagon is passed on only when the maps belong to these very pixels; an outdated one
        // could mark see-through texels as covering.
        PaintOpBuilder::MarkCover(ops[i], core, maps && maps->BuiltFor(image.Pixels) ? &maps->Octagon() : nullptr);
        _painter.Add(ops[i]);
    }
    return true;
}

// Auto batches on a GPU only. Always and Never force the choice whatever the renderer is.
bool QueueDrawer::Batched() const {
    const GeometryBatching::Mode mode = GeometryBatching::Get();
    return mode == GeometryBatching::Mode::Always || (mode == GeometryBatching::Mode::Auto && _gpu);
}

// Draws the collected triangles in one call. An empty batch returns at once, so it can be called
// wherever order matters.
void QueueDrawer::FlushBatch() {
    if (_batchIndices.empty()) return;
    // The tint already sits in each vertex's colour, so the texture's own modulation is set to
    // neutral.
    SetBlend(_batchTexture, _batchBlend, {255, 255, 255, 255});
    SDL_RenderGeometry(_renderer, _batchTexture, _batchVertices.data(), static_cast<int>(_batchVertices.size()),
                       _batchIndices.data(), static_cast<int>(_batchIndices.size()));
    ++_geometryCalls;
    _batchVertices.clear();
    _batchIndices.clear();
}

// Draws triangles at once, or adds them to the batch when batching is on. The vertices are copied,
// so the caller may reuse its arrays straight away.
void QueueDrawer::Geometry(SDL_Texture* tex, BlendMode blend, const SDL_Vertex* vertices, int count, const int* indices,
                           int indexCount) {
    if (count <= 0 || indexCount <= 0) return;
    if (!Batched()) {
        SetBlend(tex, blend, {255, 255, 255, 255});
        SDL_RenderGeometry(_renderer, tex, vertices, count, indices, indexCount);
        ++_geometryCalls;
        return;
    }
    // A batch has one texture and one blend. A change of either draws what was collected, which
    // also keeps the shapes in order.
    if (!_batchIndices.empty() && (tex != _batchTexture || blend != _batchBlend)) FlushBatch();
    _batchTexture = tex;
    _batchBlend = blend;
    const int base = static_cast<int>(_batchVertices.size());
    _batchVertices.insert(_batchVertices.end(), vertices, vertices + count);
    // Indices are shifted to where their vertices landed: a triangle 0 1 2 added after three
    // vertices becomes 3 4 5.
    for (int i = 0; i < indexCount; ++i) _batchIndices.push_back(base + indices[i]);
}

void QueueDrawer::ClippedPolygon(SDL_Texture* tex, BlendMode blend, const SDL_Vertex* corners, int count,
                                 const SDL_FRect& box) {
    SDL_Vertex cut[PolygonClip::MAX_CORNERS];
    const int n = PolygonClip::ToBox(corners, count, box, cut);
    if (n < 3) return;
    // A convex polygon of n corners splits into n - 2 triangles around corner 0; five corners give
    // 0 1 2, 0 2 3 and 0 3 4.
    int fan[3 * (PolygonClip::MAX_CORNERS - 2)];
    int m = 0;
    for (int i = 1; i + 1 < n; ++i) {
        fan[m++] = 0;
        fan[m++] = i;
        fan[m++] = i + 1;
    }
    Geometry(tex, blend, cut, n, fan, m);
}

// Draws one plain command. The painter gets the first try when the pass allows it. Otherwise SDL
// gets a mesh as clipped triangles, an upright fill as a rectangle, an upright picture at its own
// size as a copy, and the rest as a clipped quad. With batching on, the upright cases become
// geometry too. Layers and masks are not looked at here; Draw has sorted those out before.
void QueueDrawer::DrawOne(const RenderQueue& queue, const DrawCommand& cmd, const Pass& pass) {
    if (Painting(pass)) {
        if (Paint(queue, cmd, pass)) return;
        FlushPainter();  // SDL draws this one: what was painted before lands first
    }
    const Color matColor = cmd.Mat ? cmd.Mat->GetColor(Material::COLOR) : Color::White();
    if (!ApplyClip(cmd, pass)) return;
    // Every shape is cut to this box (the target, within the clip) before SDL sees it.
    const SDL_Rect clip = ClipPixels(cmd, pass);
    const SDL_FRect box{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                        static_cast<float>(clip.h)};
    if (cmd.VertexCount > 0) {
        const auto& src = queue.Vertices();
        float minX = 1e30f, maxX = -1e30f, minU = 1e30f, maxU = -1e30f;
        _vertices.resize(cmd.VertexCount);
        for (uint32_t i = 0; i < cmd.VertexCount; ++i) {
            const DrawVertex& v = src[cmd.FirstVertex + i];
            const Vec2 p = pass.ToPixels.Apply(v.Position);
            // Here the tint stays per corner and SDL blends it across the triangle, whereas Paint
            // uses the mean. Texture coordinates stay in 0..1, as SDL's geometry expects.
            _vertices[i] = {{p.x, p.y}, ToSdl(Multiply(Multiply(v.Tint, cmd.Tint), matColor)), {v.Uv.x, v.Uv.y}};
            minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
            minU = std::min(minU, v.Uv.x); maxU = std::max(maxU, v.Uv.x);
        }
        const float uvW = std::max(maxU - minU, 1e-4f);
        SDL_Texture* tex = (cmd.Tex || cmd.Mat) ? TextureFor(cmd, pass, (maxX - minX) / uvW) : nullptr;
        // A command that wants a picture but can't get one draws nothing. Going on with a null
        // texture would fill the shape with its plain colour.
        if ((cmd.Tex || (cmd.Mat && cmd.Mat->MainTexture())) && !tex) return;
        const auto& indices = queue.Indices();
        for (uint32_t t = 0; t + 2 < cmd.IndexCount; t += 3) {
            SDL_Vertex tri[3];
            bool inRange = true;
            for (int k = 0; k < 3; ++k) {
                const int index = indices[cmd.FirstIndex + t + k];
                // Once an index is out of range the flag stays false, so no vertex is read for it
                // and the triangle is skipped.
                inRange = inRange && index >= 0 && static_cast<uint32_t>(index) < cmd.VertexCount;
                if (inRange) tri[k] = _vertices[index];
            }
            if (inRange) ClippedPolygon(tex, cmd.Blend, tri, 3, box);
        }
        return;
    }

    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 v = pass.ToPixels.Apply(cmd.Corners[i]);
        p[i] = {v.x, v.y};
    }
    const Color tint = Multiply(cmd.Tint, matColor);
    // Also keeps an invisible draw from resolving, and perhaps rasterising, its texture.
    if (tint.a <= 0.0f) return;
    const SDL_Color c = ToSdl(tint);
    const bool textured = cmd.Tex || (cmd.Mat && cmd.Mat->MainTexture());
    const float edge = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
    const float uvW = std::max(std::fabs(cmd.Uv.xMax - cmd.Uv.xMin), 1e-4f);
    bool opaque = false;
    SDL_Texture* tex = textured ? TextureFor(cmd, pass, edge / uvW, &opaque) : nullptr;
    if (textured && !tex) return;
    const Rect& uv = cmd.Uv;

    if (IsAxisAligned(p) && Batched()) {
        // Batched, a picture at its own size still lands on whole pixels (so the filter
        // reads its texels as they are); everything goes as geometry.
        const float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        const float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
        if (tex && OnCanvasScale(x0, y0)) {
            const SDL_Rect src = SourceRect(tex, uv);
            if (std::fabs(x1 - x0 - src.w) < 0.5f && std::fabs(y1 - y0 - src.h) < 0.5f) {
                const float dx = static_cast<float>(SnapToPixel(x0)), dy = static_cast<float>(SnapToPixel(y0));
                for (SDL_FPoint& q : p) {
                    // Each corner goes to the snapped edge it was nearer to, so a mirrored quad
                    // stays mirrored.
                    q.x = std::fabs(q.x - x0) < std::fabs(q.x - x1) ? dx : dx + static_cast<float>(src.w);
                    q.y = std::fabs(q.y - y0) < std::fabs(q.y - y1) ? dy : dy + static_cast<float>(src.h);
                }
            }
        }
    } else if (IsAxisAligned(p)) {
        const float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        const float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
        // The calls below go to SDL directly, so collected geometry has to land before them.
        FlushBatch();
        if (!tex) {
            // The fill cut to the box.
            const float cx0 = std::max(x0, box.x), cy0 = std::max(y0, box.y);
            const float cx1 = std::min(x1, box.x + box.w), cy1 = std::min(y1, box.y + box.h);
            // Nothing of the fill lies inside the box.
            if (!(cx1 > cx0 && cy1 > cy0)) return;
            const SDL_FRect dst{cx0, cy0, cx1 - cx0, cy1 - cy0};
            SDL_SetRenderDrawBlendMode(_renderer, ToSdl(cmd.Blend));
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(_renderer, &dst);
            return;
        }
        const SDL_Rect src = SourceRect(tex, uv);
        // Within half a pixel of the picture's own size: placed on whole pixels and copied
        // unscaled (several times faster on the software renderer, and sharper), cut to the box.
        if (std::fabs(x1 - x0 - src.w) < 0.5f && std::fabs(y1 - y0 - src.h) < 0.5f && OnCanvasScale(x0, y0)) {
            const bool mirrorX = (p[1].x < p[0].x) != (uv.xMin > uv.xMax);
            const bool mirrorY = (p[3].y > p[0].y) != (uv.yMin > uv.yMax);
            const int dx = SnapToPixel(x0), dy = SnapToPixel(y0);
            SDL_Rect dst{dx, dy, src.w, src.h}, cut;
            if (!SDL_IntersectRect(&dst, &clip, &cut)) return;
            // The same cut on the picture, from the other side where it is mirrored.
            const int left = cut.x - dst.x, right = dst.x + dst.w - cut.x - cut.w;
            const int top = cut.y - dst.y, bottom = dst.y + dst.h - cut.y - cut.h;
            const SDL_Rect from{src.x + (mirrorX ? right : left), src.y + (mirrorY ? bottom : top), cut.w, cut.h};
            const bool plain = opaque && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 && cmd.Blend == BlendMode::Alpha;
            const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
            // Modulation and blend mode stay with the texture between draws, so they are set
            // before each copy.
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            // For an opaque, untinted picture a plain overwrite gives the same pixels as blending,
            // without reading the target.
            SDL_SetTextureBlendMode(tex, plain ? SDL_BLENDMODE_NONE : ToSdl(cmd.Blend));
            if (flip == 0) SDL_RenderCopy(_renderer, tex, &from, &cut);
            else SDL_RenderCopyEx(_renderer, tex, &from, &cut, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
            return;
        }
    }

    // Scaled or rotated: the quad's triangles, cut to the box, through the texture's filter.
    const SDL_FPoint uvs[4] = {{uv.xMin, uv.yMax}, {uv.xMax, uv.yMax}, {uv.xMax, uv.yMin}, {uv.xMin, uv.yMin}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {p[i], c, uvs[i]};
    ClippedPolygon(tex, cmd.Blend, quad, 4, box);
}

void QueueDrawer::SetBlend(SDL_Texture* tex, BlendMode blend, SDL_Color mod) {
    if (tex) {
        SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(tex, mod.a);
        SDL_SetTextureBlendMode(tex, ToSdl(blend));
    } else {
        // Geometry without a texture takes its blend mode from the renderer's draw state.
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
    }
}

// Gives a helper texture of at least the asked size. It is kept between calls and remade when it
// is too small either way or was made in another epoch. It may be larger than asked and still hold
// old content, so callers clear or overwrite the part they use and address it by rectangle. On
// failure it logs and returns null.
SDL_Texture* QueueDrawer::Grown(GpuTexture& held, int access, const char* what, int width, int height, bool blend) {
    if (!held.IsValidFor(_epoch) || held.Width < width || held.Height < height) {
        held.Release();
        const int w = std::max(width, held.Width), h = std::max(height, held.Height);
        held.Tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
        if (!held.Tex) {
            spdlog::error("Renderer: no {} {}x{}: {}", what, w, h, SDL_GetError());
            return nullptr;
        }
        held.Epoch = _epoch;
        held.Width = w;
        held.Height = h;
        if (blend) SDL_SetTextureBlendMode(held.Tex, SDL_BLENDMODE_BLEND);
    }
    return held.Tex;
}

SDL_Texture* QueueDrawer::Scratch(int width, int height) {
    return Grown(_scratch, SDL_TEXTUREACCESS_TARGET, "scratch target", width, height);
}

SDL_Texture* QueueDrawer::Stream(int width, int height) {
    return Grown(_stream, SDL_TEXTUREACCESS_STREAMING, "streaming texture", width, height, true);
}

// Masked draws: the run is drawn alone into a transparent scratch (premultiplied by the
// blending), multiplied there by the mask coverage on the processor, and laid over the
// pass as a normal alpha image. The software renderer has no stencil or custom blend
// modes, so this is the way that stays exact.
void QueueDrawer::DrawMaskedRun(const RenderQueue& queue, size_t first, size_t last, const Pass& pass) {
    const auto& cmds = queue.Commands();
    SDL_Rect box{0, 0, 0, 0};
    bool any = false;
    for (size_t i = first; i < last; ++i) {
        SDL_Rect r;
        // Commands that miss the pass don't widen the box. The clearing, read-back and mask loop
        // further down work on this union rather than on the whole target.
        if (!PixelBox(queue, cmds[i], pass, r)) continue;
        if (!any) box = r;
        else SDL_UnionRect(&box, &r, &box);
        any = true;
    }
    if (!any) return;
    // The batch belongs to the pass's target and must be drawn before the target is switched.
    FlushBatch();
    const std::vector<uint8_t>& coverage = pass.Coverage();
    // Draw puts only commands with the same mask setting into a run, so the first one speaks for
    // the whole run.
    const bool inside = cmds[first].Mask == MaskInteraction::VisibleInsideMask;
    bool paintable = Painting(pass);
    // The run is painted as a whole or not at all: the mask applies to the combined image, so one
    // command the painter can't take sends the entire run to SDL.
    for (size_t i = first; paintable && i < last; ++i) paintable = Paintable(cmds[i]);
    if (paintable) {
        AimPainter(pass);
        _painter.BeginMask({box.x, box.y, box.x + box.w, box.y + box.h}, inside, coverage.data());
        for (size_t i = first; i < last; ++i) Paint(queue, cmds[i], pass);
        _painter.EndMask();
        return;
    }
    FlushPainter();
    SDL_Texture* scratch = Scratch(pass.Width, pass.Height);
    if (!scratch) return;

    SDL_SetRenderTarget(_renderer, scratch);
    _clipOn = false;
    // Without blending, the fill really writes transparent black; with blending, a colour of alpha
    // 0 would change nothing.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &box);
    Pass inScratch = pass;
    inScratch.Target = scratch;
    // With no direct surface Painting is false, so DrawOne sends these commands to SDL and into
    // the scratch.
    inScratch.Direct = nullptr;
    for (size_t i = first; i < last; ++i) DrawOne(queue, cmds[i], inScratch);
    // Geometry still in the batch would be missing from the read-back below.
    FlushBatch();
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    _pixels.resize(static_cast<size_t>(box.w) * box.h);
    const int rc = SDL_RenderReadPixels(_renderer, &box, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), box.w * 4);
    // Switched back before the result is checked, so a failed read doesn't leave the scratch as
    // target.
    SDL_SetRenderTarget(_renderer, pass.Target);
    if (rc != 0) {
        spdlog::error("Renderer: masked draw read-back failed: {}", SDL_GetError());
        return;
    }
    for (int y = 0; y < box.h; ++y) {
        const uint8_t* cov = coverage.data() + static_cast<size_t>(box.y + y) * pass.Width + box.x;
        uint32_t* row = _pixels.data() + static_cast<size_t>(y) * box.w;
        for (int x = 0; x < box.w; ++x) {
            const uint32_t px = row[x];
            const uint32_t a = px >> 24;
            const bool covered = cov[x] != 0;
            // A pixel survives only where its coverage agrees with the mask setting. The others
            // become transparent and leave the pass unchanged.
            if (a == 0 || covered != inside) { row[x] = 0; continue; }
            if (a == 255) continue;
            // Back to straight alpha for the normal blend.
            const uint32_t r = std::min(255u, ((px >> 16) & 255u) * 255u / a);
            // Dividing by alpha undoes the premultiplication: a channel of 64 at alpha 128 becomes
            // 64 * 255 / 128 = 127. Alpha 0 was handled above, so the division is defined.
            const uint32_t g = std::min(255u, ((px >> 8) & 255u) * 255u / a);
            const uint32_t b = std::min(255u, (px & 255u) * 255u / a);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_Texture* stream = Stream(pass.Width, pass.Height);
    if (!stream) return;
    // The image fills just the top left corner of the stream texture, which may be larger, and is
    // placed at the box from there.
    const SDL_Rect at{0, 0, box.w, box.h};
    SDL_UpdateTexture(stream, &at, _pixels.data(), box.w * 4);
    SDL_RenderCopy(_renderer, stream, &at, &box);
}

bool QueueDrawer::Capture(const RenderQueue& queue, const Texture* tex, const DrawCommand& cmd, bool overView,
                          const Pass& pass, const SDL_Rect& box, std::vector<uint32_t>& out) {
    DrawCommand c = cmd;
    c.Tex = tex;
    c.Mat = nullptr;
    c.Tint = Color::White();
    c.Mask = MaskInteraction::None;
    c.Blend = BlendMode::Alpha;
    c.Clip = false;
    if (overView) {
        // Without vertices the command is a quad. Its corners span the view, so the texture lies
        // still on the screen and the box shows the part behind the drawing.
        c.VertexCount = 0;
        c.Corners[0] = {pass.View.xMin, pass.View.yMin};
        c.Corners[1] = {pass.View.xMax, pass.View.yMin};
        c.Corners[2] = {pass.View.xMax, pass.View.yMax};
        c.Corners[3] = {pass.View.xMin, pass.View.yMax};
        c.Uv = {0, 0, 1, 1};
    } else if (tex != cmd.Tex) {
        // Another texture over the same shape: the whole of it, mirrored like the drawing.
        c.Uv = {cmd.Uv.xMin <= cmd.Uv.xMax ? 0.0f : 1.0f, cmd.Uv.yMin <= cmd.Uv.yMax ? 0.0f : 1.0f,
                cmd.Uv.xMin <= cmd.Uv.xMax ? 1.0f : 0.0f, cmd.Uv.yMin <= cmd.Uv.yMax ? 1.0f : 0.0f};
    }
    // If the painter can't do it, the same capture is drawn by SDL below, which overwrites `out`.
    if (!_gpu && SoftwareBlit::Enabled() && CaptureOnProcessor(queue, c, pass, box, out)) return true;
    FlushBatch();
    SDL_Texture* scratch = Scratch(pass.Width, pass.Height);
    if (!scratch) return false;
    SDL_SetRenderTarget(_renderer, scratch);
    _clipOn = false;
    // The clip is set past ApplyClip, with `_clipOn` false. The command has no clip of its own, so
    // DrawOne leaves this one in place.
    SDL_RenderSetClipRect(_renderer, &box);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &box);
    Pass inScratch = pass;
    inScratch.Target = scratch;
    inScratch.Direct = nullptr;
    DrawOne(queue, c, inScratch);
    FlushBatch();
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    out.resize(static_cast<size_t>(box.w) * box.h);
    return SDL_RenderReadPixels(_renderer, &box, SDL_PIXELFORMAT_ARGB8888, out.data(), box.w * 4) == 0;
}

// The canvas's own steps draw the capture into a transparent image of the pass's size,
// limited to the box, which is then copied out: the same blend onto transparent black as
// SDL's, without a trip through its triangle filler and a read-back. The pass keeps its own
// coordinates, so a pixel comes out the same whatever box it is captured in.
bool QueueDrawer::CaptureOnProcessor(const RenderQueue& queue, const DrawCommand& cmd, const Pass& pass,
                                     const SDL_Rect& box, std::vector<uint32_t>& out) {
    // The painter is about to be aimed at another image, so its steps for the canvas are carried
    // out first.
    FlushPainter();
    // Kept between captures and replaced when a pass is larger. It can therefore be bigger than
    // the pass, and its rows are reached through its own pitch.
    if (!_captureImage || _captureImage->w < pass.Width || _captureImage->h < pass.Height) {
        if (_captureImage) SDL_FreeSurface(_captureImage);
        _captureImage = SDL_CreateRGBSurfaceWithFormat(0, pass.Width, pass.Height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!_captureImage) return false;
    }
    const int pitch = _captureImage->pitch / 4;
    auto* pixels = static_cast<uint32_t*>(_captureImage->pixels);
    // Only the box is wiped, since Limit keeps the painter from writing outside it.
    for (int y = box.y; y < box.y + box.h; ++y) std::fill_n(pixels + static_cast<size_t>(y) * pitch + box.x, box.w, 0u);
    Pass inBox = pass;
    inBox.Target = nullptr;
    inBox.Direct = _captureImage;
    inBox.ClearTo.reset();
    inBox.Limit = box;
    const bool painted = Paint(queue, cmd, inBox);
    // Flushed directly rather than through FlushPainter: SDL has nothing waiting for this image,
    // and the capture stays out of the pass's band and hidden pixel counts.
    _painter.Flush();
    // Forgotten, so that the next pass aims the painter afresh.
    _painter.SetTarget(nullptr, 0, 0, 0);
    out.resize(static_cast<size_t>(box.w) * box.h);
    for (int y = 0; y < box.h; ++y)
        std::copy_n(pixels + static_cast<size_t>(box.y + y) * pitch + box.x, box.w, out.data() + static_cast<size_t>(y) * box.w);
    return painted;
}

namespace {

// Straight colour of a premultiplied channel: round(c * 255 / a), at most 255, by table.
struct Unpremultiply {
    uint8_t Table[256][256];
    Unpremultiply() {
        // Half the alpha is added to round to nearest: channel 64 at alpha 128 gives (16320 + 64)
        // / 128 = 128. Alpha 0 maps to 0 and so avoids the division, and the cap covers a channel
        // above its alpha.
        for (int a = 0; a < 256; ++a)
            for (int c = 0; c < 256; ++c)
                Table[a][c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (c * 255 + a / 2) / a));
    }
    uint32_t operator()(uint32_t a, uint32_t c) const { return Table[a][c]; }
};
const Unpremultiply& Straight() {
    // Filled on first use and shared from then on, so the 65536 divisions are done once.
    static const Unpremultiply table;
    return table;
}

}  // namespace

// Draws a command whose material has layers. Each layer's look is captured over the command's box,
// weakened by its mask and the drawing's shape, and tinted. Alpha layers are gathered in `_merged`
// and laid down once at the end, while additive ones go to the target one by one. A layer whose
// texture or mask can't be had is skipped, and the others still count.
void QueueDrawer::DrawLayered(const RenderQueue& queue, const DrawCommand& cmd, const Pass& pass) {
    SDL_Rect box;
    if (!PixelBox(queue, cmd, pass, box)) return;
    FlushPainter();  // drawn by SDL: the canvas's own steps before it land first
    FlushBatch();
    const Material& mat = *cmd.Mat;
    const Color m = mat.GetColor(Material::COLOR);
    const Color tint{cmd.Tint.r * m.r, cmd.Tint.g * m.g, cmd.Tint.b * m.b, cmd.Tint.a * m.a};
    const bool white = tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1;
    // Alpha layers are laid over each other here and reach the target as one image; an
    // additive draw adds each layer to the target on its own.
    const bool merge = cmd.Blend == BlendMode::Alpha;
    bool needShape = false;
    for (const auto& layer : mat.Layers()) needShape = needShape || layer.ClipToShape;
    // The shape is captured once, and only if some layer is cut to it. Without it, a layer that
    // asks for the cut is drawn uncut.
    const bool haveShape = needShape && cmd.Tex && Capture(queue, cmd.Tex, cmd, false, pass, box, _shape);
    const uint8_t* coverage = nullptr;
    if (cmd.Mask != MaskInteraction::None) coverage = pass.Coverage().data();
    const bool inside = cmd.Mask == MaskInteraction::VisibleInsideMask;
    const size_t count = static_cast<size_t>(box.w) * box.h;
    const Unpremultiply& straight = Straight();
    // Premultiplied while layers pile up, because that makes laying one over another a plain
    // weighted sum.
    if (merge) _merged.assign(count, 0);
    bool drawn = false;
    for (const auto& layer : mat.Layers()) {
        TexturePtr held = layer.Texture.empty() ? nullptr : mat.GetTexture(layer.Texture);
        const Texture* tex = layer.Texture.empty() ? cmd.Tex : held.get();
        if (!tex || tex == pass.TargetTexture) continue;
        TexturePtr maskTex = layer.Mask.empty() ? nullptr : mat.GetTexture(layer.Mask);
        if (!layer.Mask.empty() && (!maskTex || maskTex.get() == pass.TargetTexture)) continue;  // nothing lets it through
        if (maskTex && !Capture(queue, maskTex.get(), cmd, layer.MaskSpace == MaterialLayer::Space::View, pass, box, _mask))
            continue;
        // Only where the mask lets something through (paint since the last wipe is often a
        // small part of the box, or none at all).
        SDL_Rect area{0, 0, box.w, box.h};
        // The found area is relative to the box; `part` below moves it into target pixels for the
        // capture.
        if (maskTex && !MaskBounds(_mask, box.w, box.h, area)) continue;
        // The drawing's own look over its own shape is the shape capture itself.
        const bool ownLook = tex == cmd.Tex && layer.TextureSpace == MaterialLayer::Space::Sprite && haveShape;
        const SDL_Rect part{box.x + area.x, box.y + area.y, area.w, area.h};
        if (!ownLook && !Capture(queue, tex, cmd, layer.TextureSpace == MaterialLayer::Space::View, pass, part, _layer))
            continue;
        const std::vector<uint32_t>& look = ownLook ? _shape : _layer;
        // The shape capture spans the whole box, while a layer's capture spans just its area, so
        // each is read with its own row length and origin.
        const int lookPitch = ownLook ? box.w : area.w, lookX = ownLook ? 0 : area.x, lookY = ownLook ? 0 : area.y;
        const bool shaped = layer.ClipToShape && haveShape;
        // Cleared for each layer, because the loop writes just the area while BlendOnto sends the
        // whole box.
        if (!merge) _pixels.assign(count, 0);
        for (int y = area.y; y < area.y + area.h; ++y) {
            const uint8_t* cov = coverage ? coverage + static_cast<size_t>(box.y + y) * pass.Width + box.x : nullptr;
            for (int x = area.x; x < area.x + area.w; ++x) {
                const size_t i = static_cast<size_t>(y) * box.w + x;
                const uint32_t px = look[static_cast<size_t>(y - lookY) * lookPitch + (x - lookX)];
                const uint32_t a = px >> 24;
                if (a == 0 || (cov && (cov[x] != 0) != inside)) continue;
                // This layer's alpha: its own, through its mask and the drawing's shape.
                uint32_t cover = 255 * 255;
                // `cover` stays a multiple of 255, so the division loses nothing. Mask 128 makes
                // it 255 * 128 = 32640, and a shape alpha of 255 leaves it there.
                if (maskTex) cover = cover / 255 * (_mask[i] >> 24);
                if (shaped) cover = cover / 255 * (_shape[i] >> 24);
                if (cover == 0) continue;
                if (white && merge && a == 255 && cover == 255 * 255) {
                    _merged[i] = px;  // opaque: it hides what lies under it
                    continue;
                }
                uint32_t r = straight(a, (px >> 16) & 255u), g = straight(a, (px >> 8) & 255u), b = straight(a, px & 255u);
                // Scaled back with rounding: alpha 200 with cover 32640 gives 6560512 / 65025 =
                // 100. The largest product, 255 * 65025, still fits in 32 bits.
                uint32_t fa = (a * cover + 255 * 255 / 2) / (255 * 255);
                if (!white) {
                    // Clamped before rounding, so a tint above 1 saturates instead of spilling
                    // into the next channel when the pixel is packed.
                    auto to8 = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
                    r = to8(static_cast<float>(r) * tint.r);
                    g = to8(static_cast<float>(g) * tint.g);
                    b = to8(static_cast<float>(b) * tint.b);
                    fa = to8(static_cast<float>(fa) * tint.a);
                }
                if (fa == 0) continue;
                if (!merge) {
                    // Kept straight, because SDL's additive blend multiplies the colour by alpha
                    // itself.
                    _pixels[i] = (fa << 24) | (r << 16) | (g << 8) | b;
                    continue;
                }
                // Over what the layers before left (premultiplied).
                const uint32_t under = _merged[i], keep = 255 - fa;
                // Weights the new colour by its alpha and what is below by the rest, rounded.
                // Passing 255 as the colour yields the alpha: 255 at fa 128 over nothing is (32640
                // + 127) / 255 = 128.
                auto over = [&](uint32_t c, uint32_t below) { return (c * fa + below * keep + 127) / 255; };
                _merged[i] = (over(255, under >> 24) << 24) | (over(r, (under >> 16) & 255u) << 16) |
                             (over(g, (under >> 8) & 255u) << 8) | over(b, under & 255u);
            }
        }
        drawn = true;
        if (!merge) BlendOnto(cmd, pass, box, _pixels);
    }
    if (merge && drawn) {
        // The merged image goes back to straight alpha for SDL's normal blend. Opaque pixels are
        // the same in both forms and stay as they are.
        for (uint32_t& px : _merged) {
            const uint32_t a = px >> 24;
            if (a == 255) continue;
            px = a == 0 ? 0 : (a << 24) | (straight(a, (px >> 16) & 255u) << 16) | (straight(a, (px >> 8) & 255u) << 8) |
                                  straight(a, px & 255u);
        }
        BlendOnto(cmd, pass, box, _merged);
    }
    // Needed even if each layer was skipped, since a capture may have left the scratch as target.
    SDL_SetRenderTarget(_renderer, pass.Target);
}

// The smallest rectangle of a w x h image holding every pixel with some alpha; false when
// there is none.
bool QueueDrawer::MaskBounds(const std::vector<uint32_t>& mask, int w, int h, SDL_Rect& out) {
    // Starts from an inside-out rectangle: x1 keeps its -1 only if no row had a visible pixel, and
    // that is the test for an empty mask.
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = mask.data() + static_cast<size_t>(y) * w;
        int first = 0;
        while (first < w && (row[first] >> 24) == 0) ++first;
        if (first == w) continue;
        // The backward scan needs no lower bound, because the row is known to hold a visible pixel
        // at `first`.
        int last = w - 1;
        while ((row[last] >> 24) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return false;
    out = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

// Lays a straight-alpha image of the box over the pass with the command's blend and clip.
void QueueDrawer::BlendOnto(const DrawCommand& cmd, const Pass& pass, const SDL_Rect& box, const std::vector<uint32_t>& image) {
    // Set first, as the capture before may have left the scratch as target.
    SDL_SetRenderTarget(_renderer, pass.Target);
    SDL_Texture* stream = Stream(pass.Width, pass.Height);
    if (!stream) return;
    const SDL_Rect at{0, 0, box.w, box.h};
    SDL_UpdateTexture(stream, &at, image.data(), box.w * 4);
    if (cmd.Clip) ApplyClip(cmd, pass);
    // Set on each call, because alpha and additive draws share the one stream texture.
    SDL_SetTextureBlendMode(stream, ToSdl(cmd.Blend));
    SDL_RenderCopy(_renderer, stream, &at, &box);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
}

// Draws the whole queue onto the pass and returns how many commands counted as drawn. `maskedRuns`
// is added to, not reset. Without a renderer it does nothing and returns 0.
int QueueDrawer::Draw(const RenderQueue& queue, const Pass& pass, int& maskedRuns) {
    if (!_renderer) return 0;
    // Remembered and put back at the end, so a pass drawn within another leaves FlushDrawing
    // pointing at the outer drawer.
    QueueDrawer* const outer = gDrawing;
    gDrawing = this;
    _lastBands = 0;
    _hiddenPixels = 0;
    SDL_SetRenderTarget(_renderer, pass.Target);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    if (pass.ClearTo) {
        const SDL_Color c = *pass.ClearTo;
        // A limited pass wipes its box alone and leaves the rest of the target as it was. An
        // unlimited one is cleared as a whole, by the painter if it draws this pass, so that the
        // wipe stays in order with its steps.
        if (pass.Limit) {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(_renderer, &*pass.Limit);
        } else if (Painting(pass)) {
            AimPainter(pass);
            _painter.Fill(static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
        } else {
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderClear(_renderer);
        }
    }
    const auto& cmds = queue.Commands();
    int drawn = 0;
    for (size_t i = 0; i < cmds.size();) {
        const DrawCommand& cmd = cmds[i];
        // Tested before the mask, because DrawLayered applies the command's mask itself. For the
        // same reason a layered command ends a masked run.
        if (cmd.Mat && !cmd.Mat->Layers().empty()) {
            DrawLayered(queue, cmd, pass);
            ++drawn;
            ++i;
            continue;
        }
        if (cmd.Mask != MaskInteraction::None) {
            size_t end = i + 1;
            while (end < cmds.size() && cmds[end].Mask == cmd.Mask && !(cmds[end].Mat && !cmds[end].Mat->Layers().empty())) ++end;
            DrawMaskedRun(queue, i, end, pass);
            ++maskedRuns;
            // The whole run is counted, including commands that turn out to lie off the pass.
            drawn += static_cast<int>(end - i);
            i = end;
            continue;
        }
        SDL_Rect box;
        // A command without a pixel on the pass is left out of the count and never resolves its
        // texture.
        if (PixelBox(queue, cmd, pass, box)) {
            DrawOne(queue, cmd, pass);
            ++drawn;
        }
        ++i;
    }
    // Held work of both kinds must land before the caller uses the target, and `gDrawing` still
    // names this drawer while it does.
    FlushPainter();
    FlushBatch();
    gDrawing = outer;
    if (_clipOn) SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    return drawn;
}

// Fills `out` with one byte per pass pixel: 255 where at least one mask's alpha is above its
// cutoff, otherwise 0. Masks are drawn one at a time into the scratch, because each is judged by
// its own cutoff and overlapping alphas must not add up. Commands and cutoffs are matched by
// index.
void QueueDrawer::BuildCoverage(const RenderQueue& masks, const std::vector<float>& cutoffs, const Pass& pass,
                                std::vector<uint8_t>& out) {
    // Zeroed before the early returns, so with no masks or no scratch nothing counts as covered.
    out.assign(static_cast<size_t>(pass.Width) * pass.Height, 0);
    if (masks.Commands().empty()) return;
    SDL_Texture* scratch = Scratch(pass.Width, pass.Height);
    if (!scratch) return;
    SDL_SetRenderTarget(_renderer, scratch);
    Pass inScratch = pass;
    inScratch.Target = scratch;
    inScratch.Direct = nullptr;
    const auto& cmds = masks.Commands();
    for (size_t i = 0; i < cmds.size(); ++i) {
        SDL_Rect box;
        if (!PixelBox(masks, cmds[i], pass, box)) continue;
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        // Wipes what the previous mask left in this box, since the scratch is reused for each of
        // them.
        SDL_RenderFillRect(_renderer, &box);
        DrawOne(masks, cmds[i], inScratch);
        FlushBatch();
        _pixels.resize(static_cast<size_t>(box.w) * box.h);
        if (SDL_RenderReadPixels(_renderer, &box, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), box.w * 4) != 0) continue;
        // A cutoff of 0.5 becomes 127, so alpha 128 is the first to pass. A missing cutoff counts
        // as 0 and lets any visible pixel through, while a cutoff of 1 lets none.
        const uint32_t cutoff = static_cast<uint32_t>(std::clamp(i < cutoffs.size() ? cutoffs[i] : 0.0f, 0.0f, 1.0f) * 255.0f);
        for (int y = 0; y < box.h; ++y) {
            uint8_t* cov = out.data() + static_cast<size_t>(box.y + y) * pass.Width + box.x;
            const uint32_t* row = _pixels.data() + static_cast<size_t>(y) * box.w;
            for (int x = 0; x < box.w; ++x)
                if ((row[x] >> 24) > cutoff) cov[x] = 255;
        }
    }
    if (_clipOn) SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    SDL_SetRenderTarget(_renderer, pass.Target);
}

}  // namespace engine
