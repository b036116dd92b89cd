// The AVX2 span loop: SpanKernel compiled for AVX2, eight pixels a step. Only what follows
// the target switch is built for AVX2, and it is called only where the processor has it.
#include <cstdint>

#include "engine/render/AffineSpans.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "engine/render/SpanKernel.h"

namespace engine::spans {

namespace {

// Supplies the register operations that the shared row loop Rows is instantiated with, eight
// 32-bit lanes wide. Pixels are handled either as whole 32-bit lanes or widened to 16 bits per
// channel, and comparisons give lanes of all ones or all zeros that serve as masks for Select and
// All.
struct Avx2 {
    using R = __m256i;
    static constexpr int N = 8;
    static R Zero() { return _mm256_setzero_si256(); }
    static R Set32(uint32_t x) { return _mm256_set1_epi32(static_cast<int>(x)); }
    static R Set16(int x) { return _mm256_set1_epi16(static_cast<short>(x)); }
    static R Set64(uint64_t x) { return _mm256_set1_epi64x(static_cast<long long>(x)); }
    // Lane i holds s + i*d, so s = 100 and d = 3 give 100, 103, ... 121. The arithmetic wraps
    // modulo 2^32, so a negative step passed as uint32_t still counts down correctly.
    static R Ramp(uint32_t s, uint32_t d) {
        return _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(s)),
                                _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(d)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    }
    static R Add32(R a, R b) { return _mm256_add_epi32(a, b); }
    static R Add16(R a, R b) { return _mm256_add_epi16(a, b); }
    static R Sub16(R a, R b) { return _mm256_sub_epi16(a, b); }
    // Keeps the low 16 bits of each product, so the true product has to fit in 16 bits to be
    // exact.
    static R Mul16(R a, R b) { return _mm256_mullo_epi16(a, b); }
    // Multiplies signed 16-bit halves and adds each neighbouring pair into one 32-bit lane.
    static R Madd16(R a, R b) { return _mm256_madd_epi16(a, b); }
    static R Srli32(R a, int n) { return _mm256_srli_epi32(a, n); }
    static R Slli32(R a, int n) { return _mm256_slli_epi32(a, n); }
    // Copies the sign bit in, unlike Srli32, so negative positions round down: -1 shifted by 16
    // stays -1.
    static R Srai32(R a, int n) { return _mm256_srai_epi32(a, n); }
    static R Min32(R a, R b) { return _mm256_min_epi32(a, b); }
    static R Max32(R a, R b) { return _mm256_max_epi32(a, b); }
    static R Srli16(R a, int n) { return _mm256_srli_epi16(a, n); }
    static R Slli16(R a, int n) { return _mm256_slli_epi16(a, n); }
    static R And(R a, R b) { return _mm256_and_si256(a, b); }
    // Inverts the first operand, not the second: (~a) & b.
    static R AndNot(R a, R b) { return _mm256_andnot_si256(a, b); }
    // Takes a where the mask is set. The intrinsic picks its second operand there, hence the
    // swapped arguments.
    static R Select(R mask, R a, R b) { return _mm256_blendv_epi8(b, a, mask); }
    static R Or(R a, R b) { return _mm256_or_si256(a, b); }
    static R Xor(R a, R b) { return _mm256_xor_si256(a, b); }
    static R Eq32(R a, R b) { return _mm256_cmpeq_epi32(a, b); }
    static bool All(R m) { return _mm256_movemask_epi8(m) == -1; }
    // Unpacking and packing both work inside 128-bit lanes, so pixels come back in order.
    static R Widen(R a, int half) { return half ? _mm256_unpackhi_epi8(a, Zero()) : _mm256_unpacklo_epi8(a, Zero()); }
    // Reads its input as signed 16-bit and clamps to 0..255.
    static R Pack16(R lo, R hi) { return _mm256_packus_epi16(lo, hi); }
    static R Lo32(R a, R b) { return _mm256_unpacklo_epi32(a, b); }
    static R Hi32(R a, R b) { return _mm256_unpackhi_epi32(a, b); }
    // Copies the top 16-bit word of each widened pixel over all four: (b, g, r, a) becomes (a, a,
    // a, a).
    static R Alpha16(R a) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xFF), 0xFF); }
    static R AddSat8(R a, R b) { return _mm256_adds_epu8(a, b); }
    static R Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(uint32_t* p, R a) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), a); }
    static R Gt32(R a, R b) { return _mm256_cmpgt_epi32(a, b); }
    // Each pixel's taps at `at` and `at` + 1, and the same a row below. Pairs of pixels
    // (0, 1) and (4, 5) go side by side, (2, 3) and (6, 7) in the other register, so one
    // shuffle within each 128-bit lane puts every tap back in pixel order.
    static void Pairs(const uint32_t* px, int pitch, R at, R& t00, R& t10, R& t01, R& t11) {
        // The indices go through memory because each one becomes an ordinary pointer; the aligned
        // store needs the 32-byte alignment.
        alignas(32) int32_t k[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(k), at);
        // One 8-byte load fetches a tap and its right neighbour together, so the texel at index +
        // 1 must be readable for every pixel.
        auto two = [&](int a, int b, int row) {
            const auto* pa = reinterpret_cast<const __m128i*>(px + k[a] + row);
            const auto* pb = reinterpret_cast<const __m128i*>(px + k[b] + row);
            return _mm_unpacklo_epi64(_mm_loadl_epi64(pa), _mm_loadl_epi64(pb));
        };
        // The casts to float only change the type so that shuffle_ps can be used; no bits are
        // converted.
        auto four = [&](int a, int b, int c, int d, int row) {
            return _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(two(a, b, row)), two(c, d, row), 1));
        };
        // top0 now holds the left and right taps of pixels 0, 1 | 4, 5 and top1 those of 2, 3 | 6,
        // 7.
        const __m256 top0 = four(0, 1, 4, 5, 0), top1 = four(2, 3, 6, 7, 0);
        const __m256 bottom0 = four(0, 1, 4, 5, pitch), bottom1 = four(2, 3, 6, 7, pitch);
        // Even elements are left taps and odd ones right taps, so each shuffle yields pixels 0 to
        // 7 in order.
        t00 = _mm256_castps_si256(_mm256_shuffle_ps(top0, top1, _MM_SHUFFLE(2, 0, 2, 0)));
        t10 = _mm256_castps_si256(_mm256_shuffle_ps(top0, top1, _MM_SHUFFLE(3, 1, 3, 1)));
        t01 = _mm256_castps_si256(_mm256_shuffle_ps(bottom0, bottom1, _MM_SHUFFLE(2, 0, 2, 0)));
        t11 = _mm256_castps_si256(_mm256_shuffle_ps(bottom0, bottom1, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    static R Gather(const uint32_t* px, R at) { return _mm256_i32gather_epi32(reinterpret_cast<const int*>(px), at, 4); }
};

}  // namespace

void Avx2Rows(const SpanRun& shared, const SpanRow* rows, int count) { Rows<Avx2>(shared, rows, count); }

}  // namespace engine::spans

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace engine::spans {
// Defined after the target switch is undone, so the check itself needs no AVX2 to run.
bool Avx2Available() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}
}  // namespace engine::spans

#else

namespace engine::spans {
// Other targets get a stub that draws nothing, paired with an availability check that answers
// false.
void Avx2Rows(const SpanRun&, const SpanRow*, int) {}
bool Avx2Available() { return false; }
}  // namespace engine::spans

#endif
