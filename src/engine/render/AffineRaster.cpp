#include "engine/render/AffineRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/SoftwareBlit.h"

namespace engine {

namespace {

#define PLAYHOUSE_INLINE inline __attribute__((always_inline))

// Colour channels times alpha (rounded down, so a channel never exceeds its alpha).
PLAYHOUSE_INLINE uint32_t Premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    const uint32_t m = a + 1;
    return (a << 24) | ((((p & 0xFF00FFu) * m) >> 8) & 0xFF00FFu) | ((((p & 0xFF00u) * m) >> 8) & 0xFF00u);
}

// a + (b - a) * f / 256 on all four channels at once; f in 0..255.
PLAYHOUSE_INLINE uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
    if (a == b) return a;
    const uint32_t g = 256 - f;
    const uint32_t rb = ((((a & 0xFF00FFu) * g) + ((b & 0xFF00FFu) * f)) >> 8) & 0xFF00FFu;
    const uint32_t ag = ((((a >> 8) & 0xFF00FFu) * g) + (((b >> 8) & 0xFF00FFu) * f)) & 0xFF00FF00u;
    return rb | ag;
}

// x * f / 255, rounded, on the two channels of a 0x00FF00FF lane pair.
PLAYHOUSE_INLINE uint32_t ScaleLanes(uint32_t lanes, uint32_t f) {
    const uint32_t t = lanes * f;
    return ((t + 0x800080u + ((t >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
}

// Premultiplied source over a target pixel.
PLAYHOUSE_INLINE uint32_t OverPixel(uint32_t s, uint32_t d) {
    const uint32_t sa = s >> 24;
    if (sa == 0) return d;
    if (sa == 255) return s;
    const uint32_t inv = 255 - sa;
    return s + (ScaleLanes(d & 0xFF00FFu, inv) | (ScaleLanes((d >> 8) & 0xFF00FFu, inv) << 8));
}

PLAYHOUSE_INLINE uint32_t Add(uint32_t s, uint32_t d, bool addAlpha) {
    auto sat = [](uint32_t x, uint32_t y) { return std::min(255u, x + y); };
    const uint32_t r = sat((s >> 16) & 255, (d >> 16) & 255);
    const uint32_t g = sat((s >> 8) & 255, (d >> 8) & 255);
    const uint32_t b = sat(s & 255, d & 255);
    const uint32_t a = addAlpha ? sat(s >> 24, d >> 24) : d >> 24;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

PLAYHOUSE_INLINE uint32_t Tinted(uint32_t s, const uint32_t t[4]) {
    const uint32_t r = (((s >> 16) & 255) * t[0]) >> 8;
    const uint32_t g = (((s >> 8) & 255) * t[1]) >> 8;
    const uint32_t b = ((s & 255) * t[2]) >> 8;
    const uint32_t a = ((s >> 24) * t[3]) >> 8;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The crossings of the row centre `yc` with the polygon's edges; false when the row misses
// it. An edge owns the rows from its upper end (included) to its lower end (excluded), and
// its ends are taken in that order, so two shapes sharing an edge get the same crossing.
bool RowSpan(const PaintOp& op, double yc, double& left, double& right) {
    int found = 0;
    left = 1e300;
    right = -1e300;
    for (int i = 0; i < op.Count; ++i) {
        const int j = i + 1 == op.Count ? 0 : i + 1;
        double xa = op.X[i], ya = op.Y[i], xb = op.X[j], yb = op.Y[j];
        if (ya > yb) {
            std::swap(xa, xb);
            std::swap(ya, yb);
        }
        if (!(yc >= ya && yc < yb)) continue;
        const double x = xa + (yc - ya) * (xb - xa) / (yb - ya);
        left = std::min(left, x);
        right = std::max(right, x);
        ++found;
    }
    return found >= 2;
}

// The four taps around a tap position, premultiplied and mixed (texel centres on whole
// numbers of the 16.16 position).
PLAYHOUSE_INLINE uint32_t Bilinear(const uint32_t* p, int pitch, uint32_t su, uint32_t sv, int right, int down) {
    const uint32_t t00 = p[0], t10 = p[right], t01 = p[down], t11 = p[down + right];
    if (t00 == t10 && t01 == t11 && t00 == t01) return Premultiply(t00);  // a flat patch: the texel itself
    (void)pitch;
    const uint32_t fu = (su >> 8) & 255u, fv = (sv >> 8) & 255u;
    return Mix(Mix(Premultiply(t00), Premultiply(t10), fu), Mix(Premultiply(t01), Premultiply(t11), fu), fv);
}

template <bool kTinted, bool kAdditive>
PLAYHOUSE_INLINE void Put(const PaintOp& op, uint32_t s, uint32_t& d, bool premultipliedTarget) {
    if constexpr (kTinted) s = Tinted(s, op.Tint);
    if constexpr (kAdditive) {
        if (s != 0) d = Add(s, d, premultipliedTarget);
    } else {
        const uint32_t a = s >> 24;
        if (a == 255) d = s;
        else if (a != 0) d = OverPixel(s, d);
    }
}

// The run [first, last) of 0 .. n - 1 where tap position s + i * d (16.16) keeps both taps
// of its axis in texels [lo, hi]: lo <= (s + i d) >> 16 and ((s + i d) >> 16) + 1 <= hi.
void InsideRun(int32_t s, int32_t d, int lo, int hi, int n, int& first, int& last) {
    const int64_t min = static_cast<int64_t>(lo) << 16, end = static_cast<int64_t>(hi) << 16;  // [min, end)
    auto in = [&](int i) {
        const int64_t at = s + static_cast<int64_t>(d) * i;
        return at >= min && at < end;
    };
    if (d == 0) {
        first = 0;
        last = in(0) ? n : 0;
        return;
    }
    const double a = static_cast<double>(min - s) / d, b = static_cast<double>(end - s) / d;
    const double f = d > 0 ? std::ceil(a) : std::floor(b) + 1, l = d > 0 ? std::ceil(b) : std::floor(a) + 1;
    first = static_cast<int>(std::clamp(f, 0.0, static_cast<double>(n)));
    last = static_cast<int>(std::clamp(l, static_cast<double>(first), static_cast<double>(n)));
    // The division may round a pixel across a boundary: settle the ends exactly.
    while (first > 0 && in(first - 1)) --first;
    while (first < last && !in(first)) ++first;
    while (last < n && last > first && in(last)) ++last;
    while (last > first && !in(last - 1)) --last;
}

template <bool kTinted, bool kAdditive>
void TexturedSpan(const PaintOp& op, uint32_t* row, int x0, int x1, double yc, bool premultipliedTarget) {
    const PaintImage& img = op.Image;
    constexpr double ONE = 65536.0;
    const double xc = x0 + 0.5;
    // Tap positions in 16.16 fixed point, texel centres on whole numbers.
    auto fixed = [](double v) { return static_cast<int32_t>(std::clamp(v, -1e9, 1e9)); };
    int32_t su = fixed((op.Ux * xc + op.Uy * yc + op.U0 - 0.5) * ONE);
    int32_t sv = fixed((op.Vx * xc + op.Vy * yc + op.V0 - 0.5) * ONE);
    const int32_t du = fixed(op.Ux * ONE), dv = fixed(op.Vx * ONE);
    const int tx0 = op.TexelX0, tx1 = op.TexelX1, ty0 = op.TexelY0, ty1 = op.TexelY1;
    const int n = x1 - x0;
    row += x0;
    // Positions move linearly along the row, so the pixels whose four taps all lie inside
    // the region form one run; only the pixels before and after it need clamping (on a
    // turned quad every row starts and ends at the picture's edge).
    int first = 0, last = 0;
    if (tx1 > tx0 && ty1 > ty0) {
        int uf = 0, ul = 0, vf = 0, vl = 0;
        InsideRun(su, du, tx0, tx1, n, uf, ul);
        InsideRun(sv, dv, ty0, ty1, n, vf, vl);
        first = std::max(uf, vf);
        last = std::max(first, std::min(ul, vl));
    }
    auto clamped = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const int64_t u = su + static_cast<int64_t>(du) * i, v = sv + static_cast<int64_t>(dv) * i;
            const int64_t iu = u >> 16, iv = v >> 16;
            const int ua = static_cast<int>(std::clamp<int64_t>(iu, tx0, tx1)), ub = static_cast<int>(std::clamp<int64_t>(iu + 1, tx0, tx1));
            const int va = static_cast<int>(std::clamp<int64_t>(iv, ty0, ty1)), vb = static_cast<int>(std::clamp<int64_t>(iv + 1, ty0, ty1));
            const uint32_t* p = img.Pixels + static_cast<std::ptrdiff_t>(va) * img.Pitch + ua;
            Put<kTinted, kAdditive>(op, Bilinear(p, img.Pitch, static_cast<uint32_t>(u), static_cast<uint32_t>(v), ub - ua,
                                                 (vb - va) * img.Pitch),
                                    row[i], premultipliedTarget);
        }
    };
    clamped(0, first);
    const int pitch = img.Pitch;
    int32_t u = static_cast<int32_t>(su + static_cast<int64_t>(du) * first), v = static_cast<int32_t>(sv + static_cast<int64_t>(dv) * first);
    for (int i = first; i < last; ++i, u += du, v += dv) {
        const uint32_t* p = img.Pixels + static_cast<std::ptrdiff_t>(v >> 16) * pitch + (u >> 16);
        Put<kTinted, kAdditive>(op, Bilinear(p, pitch, static_cast<uint32_t>(u), static_cast<uint32_t>(v), 1, pitch), row[i],
                                premultipliedTarget);
    }
    clamped(last, n);
}

void FillSpan(const PaintOp& op, uint32_t* row, int x0, int x1, bool premultipliedTarget) {
    const uint32_t s = op.Fill;
    if (op.Additive) {
        for (int x = x0; x < x1; ++x) row[x] = Add(s, row[x], premultipliedTarget);
    } else if (s >> 24 == 255) {
        std::fill(row + x0, row + x1, s);
    } else if (s >> 24 != 0) {
        for (int x = x0; x < x1; ++x) row[x] = OverPixel(s, row[x]);
    }
}

PixelBox Rows(const PixelBox& box, int rowsFrom, int rowsTo) {
    return {box.X0, std::max(box.Y0, rowsFrom), box.X1, std::min(box.Y1, rowsTo)};
}

uint32_t* Row(const PaintTarget& t, int y) { return t.Pixels + static_cast<std::ptrdiff_t>(y) * t.Pitch; }

#undef PLAYHOUSE_INLINE

}  // namespace

uint32_t AffineRaster::Over(uint32_t s, uint32_t d) { return OverPixel(s, d); }

void AffineRaster::Polygon(const PaintOp& op, const PaintTarget& target, int rowsFrom, int rowsTo) {
    const PixelBox box = Rows(op.Box, rowsFrom, rowsTo);
    if (box.Empty() || op.Count < 3) return;
    const bool tinted = op.Tint[0] != 256 || op.Tint[1] != 256 || op.Tint[2] != 256 || op.Tint[3] != 256;
    for (int y = box.Y0; y < box.Y1; ++y) {
        const double yc = y + 0.5;
        double left = 0, right = 0;
        if (!RowSpan(op, yc, left, right)) continue;
        // Pixels whose centre x + 0.5 lies in [left, right).
        const int x0 = static_cast<int>(std::ceil(std::clamp(left - 0.5, static_cast<double>(box.X0), static_cast<double>(box.X1))));
        const int x1 = static_cast<int>(std::ceil(std::clamp(right - 0.5, static_cast<double>(box.X0), static_cast<double>(box.X1))));
        if (x1 <= x0) continue;
        uint32_t* row = Row(target, y);
        if (!op.Image.Pixels) FillSpan(op, row, x0, x1, target.Premultiplied);
        else if (op.Additive) tinted ? TexturedSpan<true, true>(op, row, x0, x1, yc, target.Premultiplied)
                                     : TexturedSpan<false, true>(op, row, x0, x1, yc, target.Premultiplied);
        else tinted ? TexturedSpan<true, false>(op, row, x0, x1, yc, target.Premultiplied)
                    : TexturedSpan<false, false>(op, row, x0, x1, yc, target.Premultiplied);
    }
}

void AffineRaster::Copy(const PaintOp& op, const PaintTarget& target, int rowsFrom, int rowsTo) {
    const PixelBox box = Rows(op.Box, rowsFrom, rowsTo);
    if (box.Empty()) return;
    const int n = box.X1 - box.X0;
    const bool untinted = op.Modulate[0] == 255 && op.Modulate[1] == 255 && op.Modulate[2] == 255 &&
                          op.Modulate[3] == 255 && !op.Additive;
    for (int y = box.Y0; y < box.Y1; ++y) {
        const int sy = op.FromY + (op.FlipY ? -(y - op.Box.Y0) : y - op.Box.Y0);
        const int sx = op.FromX + (op.FlipX ? -(box.X0 - op.Box.X0) : box.X0 - op.Box.X0);
        const uint32_t* src = op.Image.Pixels + static_cast<std::ptrdiff_t>(sy) * op.Image.Pitch + sx;
        uint32_t* dst = Row(target, y) + box.X0;
        const int step = op.FlipX ? -1 : 1;
        if (op.Plain && untinted) {
            if (!op.FlipX) std::memcpy(dst, src, static_cast<size_t>(n) * 4);
            else for (int x = 0; x < n; ++x) dst[x] = src[-x];
        } else if (untinted) {
            if (!op.FlipX) SoftwareBlit::BlendRow(src, dst, n);
            else for (int x = 0; x < n; ++x) dst[x] = SoftwareBlit::BlendPixel(src[-x], dst[x]);
        } else {
            for (int x = 0; x < n; ++x) dst[x] = SoftwareBlit::ModulatePixel(src[x * step], dst[x], op.Modulate, op.Additive);
        }
    }
}

void AffineRaster::Clear(const PixelBox& whole, const PaintTarget& scratch, int rowsFrom, int rowsTo) {
    const PixelBox box = Rows(whole, rowsFrom, rowsTo);
    if (box.Empty()) return;
    for (int y = box.Y0; y < box.Y1; ++y) std::fill(Row(scratch, y) + box.X0, Row(scratch, y) + box.X1, 0u);
}

void AffineRaster::Composite(const PaintOp& mask, const PaintTarget& scratch, const PaintTarget& target, int rowsFrom,
                             int rowsTo) {
    const PixelBox box = Rows(mask.Box, rowsFrom, rowsTo);
    if (box.Empty()) return;
    for (int y = box.Y0; y < box.Y1; ++y) {
        const uint8_t* cov = mask.Coverage + static_cast<std::ptrdiff_t>(y) * mask.CoveragePitch;
        const uint32_t* src = Row(scratch, y);
        uint32_t* dst = Row(target, y);
        for (int x = box.X0; x < box.X1; ++x)
            if ((cov[x] != 0) == mask.Inside) dst[x] = OverPixel(src[x], dst[x]);
    }
}

}  // namespace engine
