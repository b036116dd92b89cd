/*
 * Blends, modulates and copies rows of 32-bit pixels with alpha in the top byte, using vector code
 * where the build and the processor allow it and a per-pixel loop for what remains. Blend walks a
 * rectangle and hands its rows to BlendRow, which picks the AVX2 path once and then reuses that
 * choice. Compare draws a test image through SDL and through Blend, and MatchesSdl keeps the
 * verdict of that single run. The rectangle functions do no clipping, so the areas passed must lie
 * inside both surfaces.
 */
#include "engine/render/SoftwareBlit.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PLAYHOUSE_BLIT_SSE2 1
#endif
#if defined(PLAYHOUSE_BLIT_SSE2) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Just for GCC and Clang, whose target attribute and __builtin_cpu_supports the AVX2 path is
// written with.
#define PLAYHOUSE_BLIT_AVX2 1
#endif

namespace engine {

namespace {

#ifdef PLAYHOUSE_BLIT_AVX2
// Eight pixels at a time where the processor has AVX2; the same arithmetic as BlendPixel.
__attribute__((target("avx2"))) int BlendRowAvx2(const uint32_t* src, uint32_t* dst, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ff = _mm256_set1_epi16(255);
    const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i opaque = _mm256_set1_epi32(255);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i a = _mm256_srli_epi32(s, 24);
        // Shifting right by 8 is not an exact division by 255: at alpha 255 a channel of 255 would
        // come out as 254. Pixels with alpha 0 or 255 are therefore marked here and taken
        // unchanged from d or s at the end.
        const __m256i clear = _mm256_cmpeq_epi32(a, zero);
        const __m256i full = _mm256_cmpeq_epi32(a, opaque);
        const int clearBits = _mm256_movemask_epi8(clear), fullBits = _mm256_movemask_epi8(full);
        if (clearBits == -1) continue;
        if (fullBits == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + x));
        // Copies alpha into both halves of the pixel, 0x80 becoming 0x00800080; the unpack below
        // doubles that, so all four channel lanes have it as a factor.
        const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        const __m256i aLo = _mm256_unpacklo_epi32(a2, a2), aHi = _mm256_unpackhi_epi32(a2, a2);
        const __m256i sLo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), _mm256_or_si256(aLo, alphaLane));
        const __m256i sHi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), _mm256_or_si256(aHi, alphaLane));
        // For a value of 0 to 255, XOR with 255 equals 255 - a, so 128 gives 127.
        const __m256i dLo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_xor_si256(aLo, ff));
        const __m256i dHi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_xor_si256(aHi, ff));
        // Both products are shifted before the sum, and Compare checks this rounding against SDL.
        // Source 200 at alpha 128 over 100 gives (25600 >> 8) + (12700 >> 8) = 100 + 49 = 149.
        const __m256i lo = _mm256_add_epi16(_mm256_srli_epi16(sLo, 8), _mm256_srli_epi16(dLo, 8));
        const __m256i hi = _mm256_add_epi16(_mm256_srli_epi16(sHi, 8), _mm256_srli_epi16(dHi, 8));
        // Unpack and pack both work within 128-bit halves, so the pixel order comes back as it was.
        const __m256i out = _mm256_blendv_epi8(_mm256_blendv_epi8(_mm256_packus_epi16(lo, hi), d, clear), s, full);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), out);
    }
    return x;
}

// Compiling the AVX2 function does not mean the processor can run it, so this asks at run time,
// once.
bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

// The stages share x, each continuing where the one before stopped: with AVX2, 21 pixels go as 16,
// then 4, then 1. All must round alike, or a pixel's result would depend on its place in the row.
void BlendRowWith(const uint32_t* src, uint32_t* dst, int n, [[maybe_unused]] bool avx2) {
    int x = 0;
#ifdef PLAYHOUSE_BLIT_AVX2
    if (avx2) x = BlendRowAvx2(src, dst, n);
#endif
#ifdef PLAYHOUSE_BLIT_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i ff = _mm_set1_epi16(255);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i opaque = _mm_set1_epi32(255);
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        const __m128i full = _mm_cmpeq_epi32(a, opaque);
        const int clearBits = _mm_movemask_epi8(clear), fullBits = _mm_movemask_epi8(full);
        if (clearBits == 0xFFFF) continue;
        if (fullBits == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        // a in every 16-bit lane of its pixel; 255 in the alpha lane for the source term.
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
        const __m128i sLo = _mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), _mm_or_si128(aLo, alphaLane));
        const __m128i sHi = _mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), _mm_or_si128(aHi, alphaLane));
        const __m128i dLo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_xor_si128(aLo, ff));
        const __m128i dHi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_xor_si128(aHi, ff));
        const __m128i lo = _mm_add_epi16(_mm_srli_epi16(sLo, 8), _mm_srli_epi16(dLo, 8));
        const __m128i hi = _mm_add_epi16(_mm_srli_epi16(sHi, 8), _mm_srli_epi16(dHi, 8));
        __m128i out = _mm_packus_epi16(lo, hi);
        out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, full), out),
                           _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(full, s)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
    }
#endif
    for (; x < n; ++x) dst[x] = SoftwareBlit::BlendPixel(src[x], dst[x]);
}

// The row offset is in bytes, because pitch may include padding, and x is added after the cast, in
// pixels.
const uint32_t* SrcRow(const SDL_Surface& s, const SDL_Rect& from, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + static_cast<size_t>(from.y + y) * s.pitch) +
           from.x;
}

uint32_t* DstRow(SDL_Surface& d, SDL_Point to, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(d.pixels) + static_cast<size_t>(to.y + y) * d.pitch) + to.x;
}

bool Compare() {
    // Every alpha against backgrounds of every alpha, with colours that exercise rounding.
    constexpr int W = 256 + 15, H = 64;
    // The width of 271 covers alphas 0 to 255 and leaves a remainder, 264 + 4 + 3 with AVX2, so
    // that the narrower loops are tested as well.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* viaSdl = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    bool same = src && viaSdl && ours;
    if (same) {
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        for (int y = 0; y < H; ++y) {
            auto* s = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(src->pixels) + y * src->pitch);
            auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(viaSdl->pixels) + y * viaSdl->pitch);
            for (int x = 0; x < W; ++x) {
                const uint32_t extremes = (y & 3) == 0 ? 0xFFFFFFu : (y & 3) == 1 ? 0u : next() & 0xFFFFFFu;
                s[x] = (static_cast<uint32_t>(x & 255) << 24) | extremes;
                d[x] = ((next() & 255u) << 24) | ((y & 4) ? 0xFFFFFFu : next() & 0xFFFFFFu);
            }
        }
        SDL_Rect all{0, 0, W, H};
        // Has to come before the SDL blit, which overwrites viaSdl.
        SoftwareBlit::Copy(*viaSdl, all, *ours, {0, 0});  // the same background for both
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        same = SDL_BlitSurface(src, &all, viaSdl, &all) == 0;
        SoftwareBlit::Blend(*src, all, *ours, {0, 0});
        for (int y = 0; same && y < H; ++y)
            same = std::memcmp(static_cast<uint8_t*>(viaSdl->pixels) + y * viaSdl->pitch,
                               static_cast<uint8_t*>(ours->pixels) + y * ours->pitch, W * 4) == 0;
    }
    if (src) SDL_FreeSurface(src);
    if (viaSdl) SDL_FreeSurface(viaSdl);
    if (ours) SDL_FreeSurface(ours);
    if (!same) spdlog::info("Renderer: SDL blends differently here; the headless canvas draws through SDL only");
    return same;
}

}  // namespace

void SoftwareBlit::Blend(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst, SDL_Point to) {
    for (int y = 0; y < from.h; ++y) BlendRow(SrcRow(src, from, y), DstRow(dst, to, y), from.w);
}

void SoftwareBlit::BlendRow(const uint32_t* src, uint32_t* dst, int n) {
#ifdef PLAYHOUSE_BLIT_AVX2
    static const bool avx2 = HasAvx2();
#else
    const bool avx2 = false;
#endif
    BlendRowWith(src, dst, n, avx2);
}

// `mod` holds red, green, blue and alpha factors, where 255 leaves a channel as it is. The source
// moves by `step` pixels for each one written, so -1 reads a row backwards from `src`; steps other
// than 1 go through ModulatePixel alone.
void SoftwareBlit::ModulateRow(const uint32_t* src, int step, uint32_t* dst, int n, const uint8_t mod[4], bool additive) {
    int x = 0;
#ifdef PLAYHOUSE_BLIT_SSE2
    if (step == 1) {
        // 16-bit lanes b, g, r, a of two pixels. x / 255 rounded down is (x + 1 + (x >> 8)) >> 8
        // for every x up to 255 * 255, and every product here stays below that.
        const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), ff = _mm_set1_epi16(255);
        const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        const __m128i m = _mm_set_epi16(mod[3], mod[0], mod[1], mod[2], mod[3], mod[0], mod[1], mod[2]);
        // At the top of the range, 65025 gives (65025 + 1 + 254) >> 8 = 255, where a plain shift
        // would give 254; the sum of 65280 still fits 16 bits.
        auto div255 = [&](__m128i t) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8); };
        auto half = [&](__m128i s, __m128i d) {
            s = div255(_mm_mullo_epi16(s, m));  // colour and alpha mod
            const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
            // Colours times alpha (alpha itself times 255: unchanged, as for an opaque pixel).
            s = div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_andnot_si128(alphaLane, sa), _mm_and_si128(alphaLane, ff))));
            if (additive) return _mm_andnot_si128(alphaLane, s);  // added below, saturating; alpha kept
            // The source part is at most sa and the background part at most 255 - sa, so the sum
            // cannot pass 255. Over an opaque pixel, alpha 128 gives 128 + 127 = 255, and it stays
            // opaque.
            return _mm_add_epi16(s, div255(_mm_mullo_epi16(_mm_sub_epi16(ff, sa), d)));
        };
        for (; x + 4 <= n; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
            const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            // The additive sum is clamped per byte, so 200 + 100 ends at 255 instead of wrapping;
            // its alpha lane is zero, which keeps the destination's alpha.
            const __m128i out = additive ? _mm_adds_epu8(d, _mm_packus_epi16(lo, hi)) : _mm_packus_epi16(lo, hi);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
        }
    }
#endif
    for (; x < n; ++x) dst[x] = ModulatePixel(src[x * step], dst[x], mod, additive);
}

void SoftwareBlit::Copy(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst, SDL_Point to) {
    // memcpy needs rows that do not overlap and a width of 0 or more, since a negative one would
    // turn into a huge size.
    for (int y = 0; y < from.h; ++y) std::memcpy(DstRow(dst, to, y), SrcRow(src, from, y), static_cast<size_t>(from.w) * 4);
}

namespace {
// The drawing functions here do not look at this flag, so a caller that means to honour it has to
// ask Enabled.
bool gEnabled = true;
}

void SoftwareBlit::SetEnabled(bool on) { gEnabled = on; }
bool SoftwareBlit::Enabled() { return gEnabled; }

bool SoftwareBlit::MatchesSdl() {
    static const bool matches = Compare();
    return matches;
}

}  // namespace engine
