#include "engine/render/QueueDrawer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/TextureImpl.h"

namespace engine {

namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The texels `uv` covers (mirrored uvs give the same box), at least one pixel each way.
SDL_Rect SourceRect(SDL_Texture* tex, const Rect& uv) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const float u0 = std::min(uv.xMin, uv.xMax), u1 = std::max(uv.xMin, uv.xMax);
    const float v0 = std::min(uv.yMin, uv.yMax), v1 = std::max(uv.yMin, uv.yMax);
    const int sx = static_cast<int>(std::lround(u0 * tw)), sy = static_cast<int>(std::lround(v0 * th));
    return {sx, sy, std::max(1, static_cast<int>(std::lround(u1 * tw)) - sx),
            std::max(1, static_cast<int>(std::lround(v1 * th)) - sy)};
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_BlendMode ToSdl(BlendMode m) { return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

constexpr float AXIS_EPS = 1e-3f;

bool IsAxisAligned(const SDL_FPoint p[4]) {
    return std::fabs(p[0].y - p[1].y) < AXIS_EPS && std::fabs(p[3].y - p[2].y) < AXIS_EPS &&
           std::fabs(p[0].x - p[3].x) < AXIS_EPS && std::fabs(p[1].x - p[2].x) < AXIS_EPS;
}

}  // namespace

void QueueDrawer::SetRenderer(SDL_Renderer* renderer, uint64_t epoch) {
    _renderer = renderer;
    _epoch = epoch;
}

SDL_Texture* QueueDrawer::TextureFor(const DrawCommand& cmd, const Pass& pass, float drawnWidth, bool* opaque,
                                     SDL_Surface** pixels) const {
    if (opaque) *opaque = false;
    if (pixels) *pixels = nullptr;
    const Texture* tex = cmd.Tex;
    TexturePtr fromMaterial;
    if (cmd.Mat) {
        fromMaterial = cmd.Mat->MainTexture();
        if (fromMaterial) tex = fromMaterial.get();
    }
    if (!tex || tex == pass.TargetTexture) return nullptr;  // never sample the image being drawn
    auto& impl = tex->GetImpl();
    if (impl.TextureKind == Texture::Kind::Target) return impl.ResolveTarget(_renderer, _epoch);
    return impl.Resolve(_renderer, _epoch, drawnWidth, opaque, pixels);
}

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
        x0 = std::max(x0, std::min(a.x, b.x)); x1 = std::min(x1, std::max(a.x, b.x));
        y0 = std::max(y0, std::min(a.y, b.y)); y1 = std::min(y1, std::max(a.y, b.y));
    }
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(pass.Width, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(pass.Height, static_cast<int>(std::ceil(y1)));
    if (ix1 <= ix0 || iy1 <= iy0) return false;
    out = {ix0, iy0, ix1 - ix0, iy1 - iy0};
    return true;
}

bool QueueDrawer::ApplyClip(const DrawCommand& cmd, const Pass& pass) {
    if (!cmd.Clip) {
        if (_clipOn) SDL_RenderSetClipRect(_renderer, nullptr);
        _clipOn = false;
        return true;
    }
    const Vec2 a = pass.ToPixels.Apply({cmd.ClipRect.xMin, cmd.ClipRect.yMin});
    const Vec2 b = pass.ToPixels.Apply({cmd.ClipRect.xMax, cmd.ClipRect.yMax});
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // SDL takes an empty clip box as "no clipping": an empty viewport shows nothing instead.
    if (r.w == 0 || r.h == 0) return false;
    SDL_RenderSetClipRect(_renderer, &r);
    _clipOn = true;
    return true;
}

bool QueueDrawer::CopyDirect(const Pass& pass, const SDL_Surface& pixels, const SDL_Rect& src, const SDL_FRect& dst,
                             bool blend) {
    if (!pass.Direct || pass.Target || pixels.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        pass.Direct->format->format != SDL_PIXELFORMAT_ARGB8888 || !SoftwareBlit::Enabled() ||
        !SoftwareBlit::MatchesSdl())
        return false;
    SDL_Surface& canvas = *pass.Direct;
    // Step by step what SDL_RenderCopyF and the software renderer do with an unscaled copy.
    const SDL_Rect whole{0, 0, pixels.w, pixels.h};
    SDL_Rect from;
    if (!SDL_IntersectRect(&src, &whole, &from)) return true;
    const SDL_FRect view{0, 0, static_cast<float>(canvas.w), static_cast<float>(canvas.h)};
    if (!SDL_HasIntersectionF(&dst, &view)) return true;
    SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (to.w != from.w || to.h != from.h) return false;  // SDL would scale it
    const SDL_Rect full{0, 0, canvas.w, canvas.h};
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    if (!SDL_RectEquals(&viewport, &full)) return false;
    // SDL's own clip state (switching targets restores it behind our back).
    SDL_Rect clip = full;
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect r;
        SDL_RenderGetClipRect(_renderer, &r);
        if (!SDL_IntersectRect(&r, &full, &clip)) return true;
    }
    // One axis of the copy cut to the clip box: where it starts on the canvas and in the
    // picture, and how long it is.
    auto cut = [](int& at, int& source, int& length, int clipStart, int clipLength) {
        if (const int before = clipStart - at; before > 0) {
            length -= before;
            source += before;
            at += before;
        }
        if (const int after = at + length - clipStart - clipLength; after > 0) length -= after;
    };
    cut(to.x, from.x, from.w, clip.x, clip.w);
    cut(to.y, from.y, from.h, clip.y, clip.h);
    if (from.w <= 0 || from.h <= 0) return true;
    SDL_RenderFlush(_renderer);  // anything SDL still holds lands first
    if (blend) SoftwareBlit::Blend(pixels, from, canvas, {to.x, to.y});
    else SoftwareBlit::Copy(pixels, from, canvas, {to.x, to.y});
    return true;
}

void QueueDrawer::DrawOne(const RenderQueue& queue, const DrawCommand& cmd, const Pass& pass) {
    const Color matColor = cmd.Mat ? cmd.Mat->GetColor(Material::COLOR) : Color::White();
    if (!ApplyClip(cmd, pass)) return;
    if (cmd.VertexCount > 0) {
        const auto& src = queue.Vertices();
        float minX = 1e30f, maxX = -1e30f, minU = 1e30f, maxU = -1e30f;
        _vertices.resize(cmd.VertexCount);
        for (uint32_t i = 0; i < cmd.VertexCount; ++i) {
            const DrawVertex& v = src[cmd.FirstVertex + i];
            const Vec2 p = pass.ToPixels.Apply(v.Position);
            _vertices[i] = {{p.x, p.y}, ToSdl(Multiply(Multiply(v.Tint, cmd.Tint), matColor)), {v.Uv.x, v.Uv.y}};
            minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
            minU = std::min(minU, v.Uv.x); maxU = std::max(maxU, v.Uv.x);
        }
        const float uvW = std::max(maxU - minU, 1e-4f);
        SDL_Texture* tex = (cmd.Tex || cmd.Mat) ? TextureFor(cmd, pass, (maxX - minX) / uvW) : nullptr;
        if ((cmd.Tex || (cmd.Mat && cmd.Mat->MainTexture())) && !tex) return;
        if (tex) {
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_SetTextureBlendMode(tex, ToSdl(cmd.Blend));
        } else {
            SDL_SetRenderDrawBlendMode(_renderer, ToSdl(cmd.Blend));
        }
        SDL_RenderGeometry(_renderer, tex, _vertices.data(), static_cast<int>(_vertices.size()),
                           queue.Indices().data() + cmd.FirstIndex, static_cast<int>(cmd.IndexCount));
        return;
    }

    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 v = pass.ToPixels.Apply(cmd.Corners[i]);
        p[i] = {v.x, v.y};
    }
    const Color tint = Multiply(cmd.Tint, matColor);
    if (tint.a <= 0.0f) return;
    const SDL_Color c = ToSdl(tint);
    const bool textured = cmd.Tex || (cmd.Mat && cmd.Mat->MainTexture());
    const float edge = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
    const float uvW = std::max(std::fabs(cmd.Uv.xMax - cmd.Uv.xMin), 1e-4f);
    bool opaque = false;
    SDL_Surface* pixels = nullptr;
    SDL_Texture* tex = textured ? TextureFor(cmd, pass, edge / uvW, &opaque, &pixels) : nullptr;
    if (textured && !tex) return;

    if (IsAxisAligned(p)) {
        const float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        const float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (!tex) {
            SDL_SetRenderDrawBlendMode(_renderer, ToSdl(cmd.Blend));
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(_renderer, &dst);
            return;
        }
        const Rect& uv = cmd.Uv;
        const SDL_Rect src = SourceRect(tex, uv);
        // Within half a pixel of the picture's own size: place it on whole pixels so the
        // software renderer copies it unscaled (several times faster, and sharper).
        if (std::fabs(dst.w - src.w) < 0.5f && std::fabs(dst.h - src.h) < 0.5f) {
            dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w), static_cast<float>(src.h)};
        }
        // Opaque pictures drawn untinted need no blending.
        const bool plain = opaque && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 && cmd.Blend == BlendMode::Alpha;
        // Mirrored either by the transform (corners swapped) or by the uvs.
        const bool mirrorX = (p[1].x < p[0].x) != (uv.xMin > uv.xMax);
        const bool mirrorY = (p[3].y > p[0].y) != (uv.yMin > uv.yMax);
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        const bool untinted = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
        if (pixels && flip == 0 && untinted && cmd.Blend == BlendMode::Alpha && CopyDirect(pass, *pixels, src, dst, !plain))
            return;
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_SetTextureBlendMode(tex, plain ? SDL_BLENDMODE_NONE : ToSdl(cmd.Blend));
        SDL_RenderCopyExF(_renderer, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }

    // A rotated rectangle: the software renderer rotates a copy far faster than it fills
    // textured triangles (nearest sampling keeps it so; a GPU renderer filters anyway).
    const float ex = p[1].x - p[0].x, ey = p[1].y - p[0].y;  // bottom edge
    const float fx = p[3].x - p[0].x, fy = p[3].y - p[0].y;  // left edge
    const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    if (tex && w > 0 && h > 0 && std::fabs(ex * fx + ey * fy) < 1e-3f * w * h) {
        const Rect& uv = cmd.Uv;
        const SDL_Rect src = SourceRect(tex, uv);
        const float cx = (p[0].x + p[2].x) * 0.5f, cy = (p[0].y + p[2].y) * 0.5f;
        const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
        const bool mirrored = ex * fy - ey * fx > 0;  // y points down in pixels
        const bool mirrorX = uv.xMin > uv.xMax;
        const bool mirrorY = mirrored != (uv.yMin > uv.yMax);
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        const double angle = std::atan2(ey, ex) * RAD_TO_DEG;
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_SetTextureBlendMode(tex, ToSdl(cmd.Blend));
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(tex, &mode);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        SDL_RenderCopyExF(_renderer, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureScaleMode(tex, mode);
        return;
    }

    const Rect& uv = cmd.Uv;
    const SDL_FPoint uvs[4] = {{uv.xMin, uv.yMax}, {uv.xMax, uv.yMax}, {uv.xMax, uv.yMin}, {uv.xMin, uv.yMin}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {p[i], c, uvs[i]};
    static const int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, ToSdl(cmd.Blend));
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(cmd.Blend));
    }
    SDL_RenderGeometry(_renderer, tex, quad, 4, QUAD_INDICES, 6);
}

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
        if (!PixelBox(queue, cmds[i], pass, r)) continue;
        if (!any) box = r;
        else SDL_UnionRect(&box, &r, &box);
        any = true;
    }
    if (!any) return;
    const std::vector<uint8_t>& coverage = pass.Coverage();
    SDL_Texture* scratch = Scratch(pass.Width, pass.Height);
    if (!scratch) return;

    SDL_SetRenderTarget(_renderer, scratch);
    _clipOn = false;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &box);
    Pass inScratch = pass;
    inScratch.Target = scratch;
    inScratch.Direct = nullptr;
    for (size_t i = first; i < last; ++i) DrawOne(queue, cmds[i], inScratch);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    _pixels.resize(static_cast<size_t>(box.w) * box.h);
    const int rc = SDL_RenderReadPixels(_renderer, &box, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), box.w * 4);
    SDL_SetRenderTarget(_renderer, pass.Target);
    if (rc != 0) {
        spdlog::error("Renderer: masked draw read-back failed: {}", SDL_GetError());
        return;
    }
    const bool inside = cmds[first].Mask == MaskInteraction::VisibleInsideMask;
    for (int y = 0; y < box.h; ++y) {
        const uint8_t* cov = coverage.data() + static_cast<size_t>(box.y + y) * pass.Width + box.x;
        uint32_t* row = _pixels.data() + static_cast<size_t>(y) * box.w;
        for (int x = 0; x < box.w; ++x) {
            const uint32_t px = row[x];
            const uint32_t a = px >> 24;
            const bool covered = cov[x] != 0;
            if (a == 0 || covered != inside) { row[x] = 0; continue; }
            if (a == 255) continue;
            // Back to straight alpha for the normal blend.
            const uint32_t r = std::min(255u, ((px >> 16) & 255u) * 255u / a);
            const uint32_t g = std::min(255u, ((px >> 8) & 255u) * 255u / a);
            const uint32_t b = std::min(255u, (px & 255u) * 255u / a);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_Texture* stream = Stream(pass.Width, pass.Height);
    if (!stream) return;
    const SDL_Rect at{0, 0, box.w, box.h};
    SDL_UpdateTexture(stream, &at, _pixels.data(), box.w * 4);
    SDL_RenderCopy(_renderer, stream, &at, &box);
}

bool QueueDrawer::Capture(const RenderQueue& queue, const Texture* tex, const DrawCommand& cmd, bool overView,
                          const Pass& pass, const SDL_Rect& box, std::vector<uint32_t>& out) {
    SDL_Texture* scratch = Scratch(pass.Width, pass.Height);
    if (!scratch) return false;
    SDL_SetRenderTarget(_renderer, scratch);
    _clipOn = false;
    SDL_RenderSetClipRect(_renderer, &box);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &box);
    DrawCommand c = cmd;
    c.Tex = tex;
    c.Mat = nullptr;
    c.Tint = Color::White();
    c.Mask = MaskInteraction::None;
    c.Blend = BlendMode::Alpha;
    c.Clip = false;
    if (overView) {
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
    Pass inScratch = pass;
    inScratch.Target = scratch;
    inScratch.Direct = nullptr;
    DrawOne(queue, c, inScratch);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    out.resize(static_cast<size_t>(box.w) * box.h);
    return SDL_RenderReadPixels(_renderer, &box, SDL_PIXELFORMAT_ARGB8888, out.data(), box.w * 4) == 0;
}

void QueueDrawer::DrawLayered(const RenderQueue& queue, const DrawCommand& cmd, const Pass& pass) {
    SDL_Rect box;
    if (!PixelBox(queue, cmd, pass, box)) return;
    const Material& mat = *cmd.Mat;
    const Color m = mat.GetColor(Material::COLOR);
    const Color tint{cmd.Tint.r * m.r, cmd.Tint.g * m.g, cmd.Tint.b * m.b, cmd.Tint.a * m.a};
    bool needShape = false;
    for (const auto& layer : mat.Layers()) needShape = needShape || layer.ClipToShape;
    const bool haveShape = needShape && cmd.Tex && Capture(queue, cmd.Tex, cmd, false, pass, box, _shape);
    const uint8_t* coverage = nullptr;
    if (cmd.Mask != MaskInteraction::None) coverage = pass.Coverage().data();
    const bool inside = cmd.Mask == MaskInteraction::VisibleInsideMask;
    for (const auto& layer : mat.Layers()) {
        TexturePtr held = layer.Texture.empty() ? nullptr : mat.GetTexture(layer.Texture);
        const Texture* tex = layer.Texture.empty() ? cmd.Tex : held.get();
        if (!tex || tex == pass.TargetTexture) continue;
        TexturePtr maskTex = layer.Mask.empty() ? nullptr : mat.GetTexture(layer.Mask);
        if (!layer.Mask.empty() && (!maskTex || maskTex.get() == pass.TargetTexture)) continue;  // nothing lets it through
        if (!Capture(queue, tex, cmd, layer.TextureSpace == MaterialLayer::Space::View, pass, box, _layer)) continue;
        if (maskTex && !Capture(queue, maskTex.get(), cmd, layer.MaskSpace == MaterialLayer::Space::View, pass, box, _mask))
            continue;
        _pixels.resize(_layer.size());
        for (int y = 0; y < box.h; ++y) {
            const uint8_t* cov = coverage ? coverage + static_cast<size_t>(box.y + y) * pass.Width + box.x : nullptr;
            for (int x = 0; x < box.w; ++x) {
                const size_t i = static_cast<size_t>(y) * box.w + x;
                const uint32_t px = _layer[i];
                uint32_t a = px >> 24;
                if (a == 0 || (cov && (cov[x] != 0) != inside)) {
                    _pixels[i] = 0;
                    continue;
                }
                float r = static_cast<float>((px >> 16) & 255u) * 255.0f / a;
                float g = static_cast<float>((px >> 8) & 255u) * 255.0f / a;
                float b = static_cast<float>(px & 255u) * 255.0f / a;
                float fa = static_cast<float>(a) * tint.a;
                if (maskTex) fa *= static_cast<float>(_mask[i] >> 24) / 255.0f;
                if (layer.ClipToShape && haveShape) fa *= static_cast<float>(_shape[i] >> 24) / 255.0f;
                auto to8 = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
                _pixels[i] = (to8(fa) << 24) | (to8(r * tint.r) << 16) | (to8(g * tint.g) << 8) | to8(b * tint.b);
            }
        }
        SDL_SetRenderTarget(_renderer, pass.Target);
        SDL_Texture* stream = Stream(pass.Width, pass.Height);
        if (!stream) return;
        const SDL_Rect at{0, 0, box.w, box.h};
        SDL_UpdateTexture(stream, &at, _pixels.data(), box.w * 4);
        if (cmd.Clip) ApplyClip(cmd, pass);
        SDL_SetTextureBlendMode(stream, ToSdl(cmd.Blend));
        SDL_RenderCopy(_renderer, stream, &at, &box);
        SDL_RenderSetClipRect(_renderer, nullptr);
        _clipOn = false;
    }
    SDL_SetRenderTarget(_renderer, pass.Target);
}

int QueueDrawer::Draw(const RenderQueue& queue, const Pass& pass, int& maskedRuns) {
    if (!_renderer) return 0;
    SDL_SetRenderTarget(_renderer, pass.Target);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    const auto& cmds = queue.Commands();
    int drawn = 0;
    for (size_t i = 0; i < cmds.size();) {
        const DrawCommand& cmd = cmds[i];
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
            drawn += static_cast<int>(end - i);
            i = end;
            continue;
        }
        SDL_Rect box;
        if (PixelBox(queue, cmd, pass, box)) {
            DrawOne(queue, cmd, pass);
            ++drawn;
        }
        ++i;
    }
    if (_clipOn) SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    return drawn;
}

void QueueDrawer::BuildCoverage(const RenderQueue& masks, const std::vector<float>& cutoffs, const Pass& pass,
                                std::vector<uint8_t>& out) {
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
        SDL_RenderFillRect(_renderer, &box);
        DrawOne(masks, cmds[i], inScratch);
        _pixels.resize(static_cast<size_t>(box.w) * box.h);
        if (SDL_RenderReadPixels(_renderer, &box, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), box.w * 4) != 0) continue;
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
