#pragma once
// Private to AffineSpans: the vector loop of a span run, written once over a set of vector
// operations V (SSE2: four pixels a step, AVX2: eight). Each instruction set's source
// includes it under its own processor features and instantiates it with its own V only.
//
// Lanes: a register holds V::N ARGB pixels; widened to 16 bits, the lower half of a 128-bit
// lane holds its first two pixels as b, g, r, a, b, g, r, a and the upper half the other two.
// Every product below fits 16 bits unsigned (at most 255 * 256), so the sums are exact and
// equal the plain loop's (PixelArithmetic.h) bit for bit.
#include <cstdint>

#include "engine/render/AffineSpans.h"

namespace engine::spans {

#define PLAYHOUSE_SPAN_INLINE inline __attribute__((always_inline))

// c * (a + 1) >> 8 on the colour lanes, alpha kept (a * 256 >> 8).
template <class V>
PLAYHOUSE_SPAN_INLINE typename V::R Premultiplied16(typename V::R x) {
    const typename V::R colours = V::Set64(0x0000FFFFFFFFFFFFull), plusOne = V::Set64(0x0100000100010001ull);
    return V::Srli16(V::Mul16(x, V::Add16(V::And(V::Alpha16(x), colours), plusOne)), 8);
}

// (a * (256 - f) + b * f) >> 8, as (a * 256 + (b - a) * f) >> 8: one product, not two. The
// sum is taken modulo 2^16, where the signed product's low half is exact, and the true sum
// fits 16 bits, so it comes out whole.
template <class V>
PLAYHOUSE_SPAN_INLINE typename V::R Mix16(typename V::R a, typename V::R b, typename V::R f) {
    return V::Srli16(V::Add16(V::Slli16(a, 8), V::Mul16(V::Sub16(b, a), f)), 8);
}

// What every group of a run shares.
template <class V>
struct SpanConstants {
    using R = typename V::R;
    explicit SpanConstants(const SpanRun& run)
        : pitchAndOne(V::Set32((static_cast<uint32_t>(run.Pitch) << 16) | 1u)),
          x0(V::Set32(static_cast<uint32_t>(run.TexelX0))), x1(V::Set32(static_cast<uint32_t>(run.TexelX1))),
          y0(V::Set32(static_cast<uint32_t>(run.TexelY0))), y1(V::Set32(static_cast<uint32_t>(run.TexelY1))),
          x0Less1(V::Set32(static_cast<uint32_t>(run.TexelX0 - 1))), y0Less1(V::Set32(static_cast<uint32_t>(run.TexelY0 - 1))),
          x1Less1(V::Set32(static_cast<uint32_t>(run.TexelX1 - 1))), y1Less1(V::Set32(static_cast<uint32_t>(run.TexelY1 - 1))),
          pairsClamp(run.TexelX1 > run.TexelX0 && run.TexelY1 > run.TexelY0),
          tint(V::Set64(static_cast<uint64_t>(run.Tint[2]) | static_cast<uint64_t>(run.Tint[1]) << 16 |
                        static_cast<uint64_t>(run.Tint[0]) << 32 | static_cast<uint64_t>(run.Tint[3]) << 48)) {}
    const R lanes = V::Ramp(0, 1);
    const R zero = V::Zero(), one = V::Set32(1), alpha = V::Set32(0xFF000000u), low = V::Set32(255u);
    const R c255 = V::Set16(255), c128 = V::Set16(128);
    const R pitchAndOne, x0, x1, y0, y1, x0Less1, y0Less1, x1Less1, y1Less1;
    const bool pairsClamp;  // the region is at least two texels wide and high
    const R tint;
};

// The four taps of each of V::N pixels whose tap positions are u, v.
template <class V>
PLAYHOUSE_SPAN_INLINE void Taps(const SpanRun& run, const SpanConstants<V>& k, typename V::R u, typename V::R v,
                                typename V::R& t00, typename V::R& t10, typename V::R& t01, typename V::R& t11) {
    using R = typename V::R;
    const R iu = V::Srai32(u, 16), iv = V::Srai32(v, 16);
    if (V::All(V::And(V::And(V::Gt32(iu, k.x0Less1), V::Gt32(k.x1, iu)), V::And(V::Gt32(iv, k.y0Less1), V::Gt32(k.y1, iv))))) {
        // Every tap inside the region (most groups): each pixel's taps are two pairs of
        // neighbours, at y * pitch + x (from the 16-bit halves x, y) and a row below.
        V::Pairs(run.Pixels, run.Pitch, V::Madd16(V::Or(iu, V::Slli32(iv, 16)), k.pitchAndOne), t00, t10, t01, t11);
    } else if (k.pairsClamp) {
        // At the region's edges: the pair of each pixel's column, clamped so both lie in the
        // region, is its taps, but where a tap fell past the region, whose taps are then both
        // the edge texel: the pair's other one. The same down the rows.
        const R cu = V::Max32(V::Min32(iu, k.x1Less1), k.x0), cv = V::Max32(V::Min32(iv, k.y1Less1), k.y0);
        V::Pairs(run.Pixels, run.Pitch, V::Madd16(V::Or(cu, V::Slli32(cv, 16)), k.pitchAndOne), t00, t10, t01, t11);
        const R left = V::Gt32(k.x0, iu), right = V::Gt32(iu, k.x1Less1);
        const R above = V::Gt32(k.y0, iv), below = V::Gt32(iv, k.y1Less1);
        t10 = V::Select(left, t00, t10);
        t11 = V::Select(left, t01, t11);
        t00 = V::Select(right, t10, t00);
        t01 = V::Select(right, t11, t01);
        t01 = V::Select(above, t00, t01);
        t11 = V::Select(above, t10, t11);
        t00 = V::Select(below, t01, t00);
        t10 = V::Select(below, t11, t10);
    } else {
        // A region one texel wide or high: each tap clamped on its own, x, x + 1 across, y,
        // y + 1 down.
        const R ua = V::Max32(V::Min32(iu, k.x1), k.x0), ub = V::Max32(V::Min32(V::Add32(iu, k.one), k.x1), k.x0);
        const R va = V::Slli32(V::Max32(V::Min32(iv, k.y1), k.y0), 16);
        const R vb = V::Slli32(V::Max32(V::Min32(V::Add32(iv, k.one), k.y1), k.y0), 16);
        t00 = V::Gather(run.Pixels, V::Madd16(V::Or(ua, va), k.pitchAndOne));
        t10 = V::Gather(run.Pixels, V::Madd16(V::Or(ub, va), k.pitchAndOne));
        t01 = V::Gather(run.Pixels, V::Madd16(V::Or(ua, vb), k.pitchAndOne));
        t11 = V::Gather(run.Pixels, V::Madd16(V::Or(ub, vb), k.pitchAndOne));
    }
}

// The V::N target pixels of a group in the middle of a row, read and written whole.
template <class V>
struct WholeGroup {
    uint32_t* At;
    PLAYHOUSE_SPAN_INLINE typename V::R Load() const { return V::Load(At); }
    PLAYHOUSE_SPAN_INLINE void Store(typename V::R x) const { V::Store(At, x); }
};
// A row's last group of n < V::N pixels, with room after it on its row: read whole, and
// written whole with the pixels past the row put back as they were (they are this thread's:
// a band holds whole rows) ...
template <class V>
struct RoomyTail {
    uint32_t* At;
    typename V::R Ours;
    // lanes: 0, 1, 2 ... (SpanConstants::lanes)
    PLAYHOUSE_SPAN_INLINE RoomyTail(uint32_t* at, int n, typename V::R lanes)
        : At(at), Ours(V::Gt32(V::Set32(static_cast<uint32_t>(n)), lanes)) {}
    PLAYHOUSE_SPAN_INLINE typename V::R Load() const { return V::Load(At); }
    PLAYHOUSE_SPAN_INLINE void Store(typename V::R x) const { V::Store(At, V::Select(Ours, x, V::Load(At))); }
};

// One group of V::N pixels at `out` (a WholeGroup, RoomyTail or CopiedTail) whose tap
// positions are u, v and taps t00 .. t11.
template <class V, bool kTinted, bool kAdditive, class Out>
PLAYHOUSE_SPAN_INLINE void Group(const SpanRun& run, const SpanConstants<V>& k, Out& out, typename V::R u,
                                 typename V::R v, typename V::R t00, typename V::R t10, typename V::R t01,
                                 typename V::R t11) {
    using R = typename V::R;
    const R every = V::And(V::And(t00, t10), V::And(t01, t11));
    const bool opaque = V::All(V::Eq32(V::And(every, k.alpha), k.alpha));
    if constexpr (!kTinted && !kAdditive) {
        // Opaque flat patches (most of a picture) are their texel.
        if (opaque && V::All(V::And(V::And(V::Eq32(t00, t10), V::Eq32(t01, t11)), V::Eq32(t00, t01)))) {
            out.Store(t00);
            return;
        }
    }
    const R any = V::Or(V::Or(t00, t10), V::Or(t01, t11));
    if (V::All(V::Eq32(V::And(any, k.alpha), k.zero))) return;  // all clear: premultiplied zero, nothing drawn
    const R fu = V::And(V::Srli32(u, 8), k.low), fv = V::And(V::Srli32(v, 8), k.low);
    const R fu2 = V::Or(fu, V::Slli32(fu, 16)), fv2 = V::Or(fv, V::Slli32(fv, 16));
    R s[2];
    for (int h = 0; h < 2; ++h) {
        const R wu = h ? V::Hi32(fu2, fu2) : V::Lo32(fu2, fu2), wv = h ? V::Hi32(fv2, fv2) : V::Lo32(fv2, fv2);
        R a = V::Widen(t00, h), b = V::Widen(t10, h), c = V::Widen(t01, h), d = V::Widen(t11, h);
        if (!opaque && !run.PremultipliedPixels) {
            a = Premultiplied16<V>(a);
            b = Premultiplied16<V>(b);
            c = Premultiplied16<V>(c);
            d = Premultiplied16<V>(d);
        }
        s[h] = Mix16<V>(Mix16<V>(a, b, wu), Mix16<V>(c, d, wu), wv);
        if constexpr (kTinted) s[h] = V::Srli16(V::Mul16(s[h], k.tint), 8);
    }
    if constexpr (kAdditive) {
        const R dst = out.Load();
        R sum = V::AddSat8(V::Pack16(s[0], s[1]), dst);
        if (!run.PremultipliedTarget) sum = V::Or(V::AndNot(k.alpha, sum), V::And(k.alpha, dst));
        out.Store(sum);
    } else if (!kTinted && opaque) {
        out.Store(V::Pack16(s[0], s[1]));  // opaque taps mix to alpha 255: nothing shows through
    } else {
        // s + d * (255 - sa) / 255 rounded, every lane (alpha too); sa = 0 leaves d, as the
        // colours of a premultiplied clear pixel are 0.
        const R dst = out.Load();
        for (int h = 0; h < 2; ++h) {
            const R t = V::Mul16(V::Widen(dst, h), V::Xor(V::Alpha16(s[h]), k.c255));
            s[h] = V::Add16(s[h], V::Srli16(V::Add16(V::Add16(t, k.c128), V::Srli16(t, 8)), 8));
        }
        out.Store(V::Pack16(s[0], s[1]));
    }
}

// Copies the first n (< N <= 8) pixels. Spelt out case by case: a plain loop is turned into
// a call to memcpy, which costs more than these few moves (a call on every row's last step).
template <int N>
PLAYHOUSE_SPAN_INLINE void CopyFew(uint32_t* to, const uint32_t* from, int n) {
    static_assert(N <= 8);
    // (Moves past N - 1 are left out at compile time: they are never reached.)
    switch (n) {
        case 7: if constexpr (N > 7) to[6] = from[6]; [[fallthrough]];
        case 6: if constexpr (N > 6) to[5] = from[5]; [[fallthrough]];
        case 5: if constexpr (N > 5) to[4] = from[4]; [[fallthrough]];
        case 4: if constexpr (N > 4) to[3] = from[3]; [[fallthrough]];
        case 3: to[2] = from[2]; [[fallthrough]];
        case 2: to[1] = from[1]; [[fallthrough]];
        case 1: to[0] = from[0]; [[fallthrough]];
        default: break;
    }
}

// ... and one at the target's right edge, through a copy of its pixels.
template <class V>
struct CopiedTail {
    uint32_t* At;
    int N;
    alignas(32) uint32_t Spare[V::N] = {};
    PLAYHOUSE_SPAN_INLINE CopiedTail(uint32_t* at, int n) : At(at), N(n) { CopyFew<V::N>(Spare, at, n); }
    PLAYHOUSE_SPAN_INLINE typename V::R Load() const { return V::Load(Spare); }
    PLAYHOUSE_SPAN_INLINE void Store(typename V::R x) {
        V::Store(Spare, x);
        CopyFew<V::N>(At, Spare, N);
    }
};

// Where the taps of a group of n pixels lie, from its first pixel's tap position: the taps
// of pixel i are (u + i du) >> 16 and the next across, and the same down. Along a group
// they move one way, so its first and last pixel bound them all: the positions that give
// the least and the greatest taps are u + LoU .. u + HiU (and the same down).
// (A template, as everything here: each instruction set's source has its own.)
template <class V>
struct GroupReach {
    int32_t LoU = 0, HiU = 0, LoV = 0, HiV = 0;
    PLAYHOUSE_SPAN_INLINE GroupReach(const SpanRun& run, int n) {
        const int32_t du = run.Du * (n - 1), dv = run.Dv * (n - 1);
        (du < 0 ? LoU : HiU) = du;
        (dv < 0 ? LoV : HiV) = dv;
    }
};

// Whether every tap of a group whose first pixel's tap position is (u, v) lies in one flat
// square of the picture, and then its texel.
template <class V>
PLAYHOUSE_SPAN_INLINE bool FlatGroup(const SpanRun& run, const GroupReach<V>& reach, int32_t u, int32_t v, uint32_t& texel) {
    const int x0 = (u + reach.LoU) >> 16, x1 = ((u + reach.HiU) >> 16) + 1;
    const int y0 = (v + reach.LoV) >> 16, y1 = ((v + reach.HiV) >> 16) + 1;
    if (x0 < run.TexelX0 || x1 > run.TexelX1 || y0 < run.TexelY0 || y1 > run.TexelY1) return false;  // clamped taps
    const int at = y1 * run.Pitch + x1, side = (x1 - x0 > y1 - y0 ? x1 - x0 : y1 - y0) + 1;
    if (run.FlatSquares[at] < side) return false;
    texel = run.Pixels[at];
    return true;
}

// A group of V::N pixels drawn into `out`, the first at tap position (gu, gv); `reach`:
// that of the pixels of the group that count.
template <class V, bool kTinted, bool kAdditive, class Out>
PLAYHOUSE_SPAN_INLINE void FlatOrBilinear(const SpanRun& run, const SpanConstants<V>& k, Out& out, typename V::R u,
                                          typename V::R v, int32_t gu, int32_t gv, const GroupReach<V>& reach) {
    typename V::R t00, t10, t01, t11;
    uint32_t texel = 0;
    if (run.FlatSquares && FlatGroup<V>(run, reach, gu, gv, texel)) {
        if constexpr (!kTinted && !kAdditive) {
            out.Store(V::Set32(texel));  // opaque, so nothing shows through
            return;
        }
        t00 = t10 = t01 = t11 = V::Set32(texel);
    } else {
        Taps<V>(run, k, u, v, t00, t10, t01, t11);
    }
    Group<V, kTinted, kAdditive, Out>(run, k, out, u, v, t00, t10, t01, t11);
}

// Draws every row, V::N pixels a step; the last, shorter step of a row touches no pixel past
// the row. The caller has checked that every position up to V::N steps past each row fits
// 32 bits.
template <class V, bool kTinted, bool kAdditive>
PLAYHOUSE_SPAN_INLINE void VectorRows(const SpanRun& shared, const SpanRow* rows, int count) {
    using R = typename V::R;
    constexpr int N = V::N;
    const SpanConstants<V> k(shared);
    const R stepU = V::Set32(static_cast<uint32_t>(shared.Du) * N), stepV = V::Set32(static_cast<uint32_t>(shared.Dv) * N);
    const R rampU = V::Ramp(0, static_cast<uint32_t>(shared.Du)), rampV = V::Ramp(0, static_cast<uint32_t>(shared.Dv));
    // The first pixel's position of each group, kept apart for the flat squares.
    const int32_t stepGu = static_cast<int32_t>(static_cast<uint32_t>(shared.Du) * N),
                  stepGv = static_cast<int32_t>(static_cast<uint32_t>(shared.Dv) * N);
    const GroupReach<V> whole(shared, N);
    for (const SpanRow* row = rows; row != rows + count; ++row) {
        uint32_t* out = row->Row;
        const int n = row->Count;
        R u = V::Add32(V::Set32(static_cast<uint32_t>(row->U)), rampU);
        R v = V::Add32(V::Set32(static_cast<uint32_t>(row->V)), rampV);
        int32_t gu = row->U, gv = row->V;
        int i = 0;
        for (; i + N <= n; i += N, u = V::Add32(u, stepU), v = V::Add32(v, stepV), gu += stepGu, gv += stepGv) {
            WholeGroup<V> group{out + i};
            FlatOrBilinear<V, kTinted, kAdditive>(shared, k, group, u, v, gu, gv, whole);
        }
        if (i < n) {
            const GroupReach<V> reach(shared, n - i);
            if (row->Room >= N - (n - i)) {
                RoomyTail<V> tail(out + i, n - i, k.lanes);
                FlatOrBilinear<V, kTinted, kAdditive>(shared, k, tail, u, v, gu, gv, reach);
            } else {
                CopiedTail<V> tail(out + i, n - i);
                FlatOrBilinear<V, kTinted, kAdditive>(shared, k, tail, u, v, gu, gv, reach);
            }
        }
    }
}

template <class V>
PLAYHOUSE_SPAN_INLINE void Rows(const SpanRun& shared, const SpanRow* rows, int count) {
    if (shared.Additive) shared.Tinted ? VectorRows<V, true, true>(shared, rows, count) : VectorRows<V, false, true>(shared, rows, count);
    else shared.Tinted ? VectorRows<V, true, false>(shared, rows, count) : VectorRows<V, false, false>(shared, rows, count);
}

#undef PLAYHOUSE_SPAN_INLINE

}  // namespace engine::spans
