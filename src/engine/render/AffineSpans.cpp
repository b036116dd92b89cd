#include "engine/render/AffineSpans.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>

#include "engine/render/PixelArithmetic.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define PLAYHOUSE_SPANS_SSE2 1
#include "engine/render/SpanKernel.h"
#endif

namespace engine {

namespace spans {
// AffineSpansAvx2.cpp: the AVX2 loop and whether this processor runs it (never where it
// is not built).
void Avx2Rows(const SpanRun& shared, const SpanRow* rows, int count);
bool Avx2Available();
}  // namespace spans

namespace {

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

// The reference: one pixel at a time, positions in 64 bits. Positions move linearly along
// the row, so the pixels whose four taps all lie inside the region form one run; only the
// pixels before and after it are clamped (on a turned quad every row starts and ends at the
// picture's edge).
template <bool kTinted, bool kAdditive>
void PlainRun(const SpanRun& run) {
    const int32_t su = run.U, sv = run.V, du = run.Du, dv = run.Dv;
    const int tx0 = run.TexelX0, tx1 = run.TexelX1, ty0 = run.TexelY0, ty1 = run.TexelY1;
    const int n = run.Count, pitch = run.Pitch;
    uint32_t* row = run.Row;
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
            const uint32_t* p = run.Pixels + static_cast<std::ptrdiff_t>(va) * pitch + ua;
            pixel::Put<kTinted, kAdditive>(pixel::Bilinear(p, static_cast<uint32_t>(u), static_cast<uint32_t>(v), ub - ua, (vb - va) * pitch, run.PremultipliedPixels),
                                           row[i], run.Tint, run.PremultipliedTarget);
        }
    };
    clamped(0, first);
    int32_t u = static_cast<int32_t>(su + static_cast<int64_t>(du) * first), v = static_cast<int32_t>(sv + static_cast<int64_t>(dv) * first);
    for (int i = first; i < last; ++i, u += du, v += dv) {
        const uint32_t* p = run.Pixels + static_cast<std::ptrdiff_t>(v >> 16) * pitch + (u >> 16);
        pixel::Put<kTinted, kAdditive>(pixel::Bilinear(p, static_cast<uint32_t>(u), static_cast<uint32_t>(v), 1, pitch, run.PremultipliedPixels), row[i],
                                       run.Tint, run.PremultipliedTarget);
    }
    clamped(last, n);
}

void Plain(const SpanRun& run) {
    if (run.Additive) run.Tinted ? PlainRun<true, true>(run) : PlainRun<false, true>(run);
    else run.Tinted ? PlainRun<true, false>(run) : PlainRun<false, false>(run);
}

// True when every texel and the pitch fit the vector loops' 16-bit halves ...
bool VectorPicture(const SpanRun& run) {
    return run.Pitch <= AffineSpans::MAX_VECTOR_SIDE && run.TexelX0 >= 0 && run.TexelY0 >= 0 &&
           run.TexelX1 <= AffineSpans::MAX_VECTOR_SIDE && run.TexelY1 <= AffineSpans::MAX_VECTOR_SIDE;
}

// ... and every position of a row, and of the spare pixels of its last vector step, fits
// 32 bits with room.
bool VectorRow(const SpanRun& shared, const SpanRow& row) {
    constexpr int64_t LIMIT = int64_t{1} << 30;
    constexpr int SPARE = 8;
    const int64_t ue = row.U + static_cast<int64_t>(shared.Du) * (row.Count + SPARE);
    const int64_t ve = row.V + static_cast<int64_t>(shared.Dv) * (row.Count + SPARE);
    auto inside = [&](int64_t x) { return x > -LIMIT && x < LIMIT; };
    return inside(row.U) && inside(row.V) && inside(ue) && inside(ve);
}

#ifdef PLAYHOUSE_SPANS_SSE2
// SpanKernel's operations on four pixels.
struct Sse2 {
    using R = __m128i;
    static constexpr int N = 4;
    static R Zero() { return _mm_setzero_si128(); }
    static R Set32(uint32_t x) { return _mm_set1_epi32(static_cast<int>(x)); }
    static R Set16(int x) { return _mm_set1_epi16(static_cast<short>(x)); }
    static R Set64(uint64_t x) { return _mm_set1_epi64x(static_cast<long long>(x)); }
    static R Ramp(uint32_t s, uint32_t d) {
        return _mm_set_epi32(static_cast<int>(s + 3 * d), static_cast<int>(s + 2 * d), static_cast<int>(s + d), static_cast<int>(s));
    }
    static R Add32(R a, R b) { return _mm_add_epi32(a, b); }
    static R Add16(R a, R b) { return _mm_add_epi16(a, b); }
    static R Sub16(R a, R b) { return _mm_sub_epi16(a, b); }
    static R Mul16(R a, R b) { return _mm_mullo_epi16(a, b); }
    static R Madd16(R a, R b) { return _mm_madd_epi16(a, b); }
    static R Srli32(R a, int n) { return _mm_srli_epi32(a, n); }
    static R Slli32(R a, int n) { return _mm_slli_epi32(a, n); }
    static R Srai32(R a, int n) { return _mm_srai_epi32(a, n); }
    static R Min32(R a, R b) { return Select(_mm_cmpgt_epi32(a, b), b, a); }
    static R Max32(R a, R b) { return Select(_mm_cmpgt_epi32(a, b), a, b); }
    static R Srli16(R a, int n) { return _mm_srli_epi16(a, n); }
    static R Slli16(R a, int n) { return _mm_slli_epi16(a, n); }
    static R And(R a, R b) { return _mm_and_si128(a, b); }
    static R AndNot(R a, R b) { return _mm_andnot_si128(a, b); }
    static R Select(R mask, R a, R b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
    static R Or(R a, R b) { return _mm_or_si128(a, b); }
    static R Xor(R a, R b) { return _mm_xor_si128(a, b); }
    static R Eq32(R a, R b) { return _mm_cmpeq_epi32(a, b); }
    static bool All(R m) { return _mm_movemask_epi8(m) == 0xFFFF; }
    static R Widen(R a, int half) { return half ? _mm_unpackhi_epi8(a, Zero()) : _mm_unpacklo_epi8(a, Zero()); }
    static R Pack16(R lo, R hi) { return _mm_packus_epi16(lo, hi); }
    static R Lo32(R a, R b) { return _mm_unpacklo_epi32(a, b); }
    static R Hi32(R a, R b) { return _mm_unpackhi_epi32(a, b); }
    static R Alpha16(R a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xFF), 0xFF); }
    static R AddSat8(R a, R b) { return _mm_adds_epu8(a, b); }
    static R Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(uint32_t* p, R a) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a); }
    static R Gt32(R a, R b) { return _mm_cmpgt_epi32(a, b); }
    // Each pixel's taps at `at` and `at` + 1, and the same a row below.
    static void Pairs(const uint32_t* px, int pitch, R at, R& t00, R& t10, R& t01, R& t11) {
        alignas(16) int32_t k[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(k), at);
        auto pairs = [&](int a, int b, int row) {
            const auto* pa = reinterpret_cast<const __m128i*>(px + k[a] + row);
            const auto* pb = reinterpret_cast<const __m128i*>(px + k[b] + row);
            return _mm_castsi128_ps(_mm_unpacklo_epi64(_mm_loadl_epi64(pa), _mm_loadl_epi64(pb)));
        };
        const __m128 top01 = pairs(0, 1, 0), top23 = pairs(2, 3, 0), bottom01 = pairs(0, 1, pitch), bottom23 = pairs(2, 3, pitch);
        t00 = _mm_castps_si128(_mm_shuffle_ps(top01, top23, _MM_SHUFFLE(2, 0, 2, 0)));
        t10 = _mm_castps_si128(_mm_shuffle_ps(top01, top23, _MM_SHUFFLE(3, 1, 3, 1)));
        t01 = _mm_castps_si128(_mm_shuffle_ps(bottom01, bottom23, _MM_SHUFFLE(2, 0, 2, 0)));
        t11 = _mm_castps_si128(_mm_shuffle_ps(bottom01, bottom23, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    static R Gather(const uint32_t* px, R at) {
        alignas(16) int32_t k[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(k), at);
        return _mm_set_epi32(static_cast<int>(px[k[3]]), static_cast<int>(px[k[2]]), static_cast<int>(px[k[1]]),
                             static_cast<int>(px[k[0]]));
    }
};
#endif

AffineSpans::Kernel Fastest() {
    if (spans::Avx2Available()) return AffineSpans::Kernel::Avx2;
#ifdef PLAYHOUSE_SPANS_SSE2
    return AffineSpans::Kernel::Sse2;
#else
    return AffineSpans::Kernel::Scalar;
#endif
}

// The kernel in use: Best() unless a test chose another (never one this processor lacks).
std::atomic<AffineSpans::Kernel>& InUse() {
    static std::atomic<AffineSpans::Kernel> kernel{Fastest()};
    return kernel;
}

}  // namespace

AffineSpans::Kernel AffineSpans::Best() {
    static const Kernel best = Fastest();
    return best;
}

AffineSpans::Kernel AffineSpans::Current() { return InUse().load(std::memory_order_relaxed); }

AffineSpans::Kernel AffineSpans::Use(Kernel kernel) {
    if (static_cast<int>(kernel) > static_cast<int>(Best())) kernel = Best();
    InUse().store(kernel, std::memory_order_relaxed);
    return kernel;
}

const char* AffineSpans::Name(Kernel kernel) {
    switch (kernel) {
        case Kernel::Scalar: return "scalar";
        case Kernel::Sse2: return "sse2";
        case Kernel::Avx2: return "avx2";
    }
    return "?";
}

void AffineSpans::Draw(const SpanRun& run) {
    const SpanRow row{run.Row, run.Count, run.U, run.V};
    DrawRows(run, &row, 1);
}

void AffineSpans::DrawRows(const SpanRun& shared, const SpanRow* rows, int count) {
    const Kernel kernel = VectorPicture(shared) ? Current() : Kernel::Scalar;
    int i = 0;
    while (i < count) {
        // The longest stretch of rows from here the vector loop takes, drawn in one go ...
        int end = i;
        if (kernel != Kernel::Scalar)
            while (end < count && VectorRow(shared, rows[end])) ++end;
        if (end > i) {
#ifdef PLAYHOUSE_SPANS_SSE2
            if (kernel == Kernel::Avx2) spans::Avx2Rows(shared, rows + i, end - i);
            else spans::Rows<Sse2>(shared, rows + i, end - i);
#else
            spans::Avx2Rows(shared, rows + i, end - i);
#endif
            i = end;
            continue;
        }
        // ... or one row the plain loop draws.
        if (rows[i].Count > 0) {
            SpanRun run = shared;
            run.Row = rows[i].Row;
            run.Count = rows[i].Count;
            run.U = rows[i].U;
            run.V = rows[i].V;
            Plain(run);
        }
        ++i;
    }
}

}  // namespace engine
