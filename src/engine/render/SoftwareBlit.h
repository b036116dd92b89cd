#pragma once
// Private to the renderer: pixel loops for the headless canvas (tests may switch it off).
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;
struct SDL_Point;

namespace engine {

// The most common draw of a headless frame is an untinted picture copied 1:1 onto the
// canvas surface. SDL's software blitter blends it one pixel at a time; these loops do
// four at a time with the very same arithmetic, so the picture does not change.
// Surfaces are ARGB8888; rectangles are already clipped to both surfaces.
class SoftwareBlit {
public:
    // Source over destination, as SDL_BlitSurface does with SDL_BLENDMODE_BLEND.
    static void Blend(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst, SDL_Point to);
    // One row of Blend: n pixels of src over dst.
    static void BlendRow(const uint32_t* src, uint32_t* dst, int n);
    // SDL's per-pixel alpha blit of one pixel: colour = s*a/256 + d*(255-a)/256 (each term
    // truncated), alpha = a*255/256 + da*(255-a)/256; opaque pixels are copied, clear ones skipped.
    static uint32_t BlendPixel(uint32_t s, uint32_t d) {
        const uint32_t a = s >> 24;
        if (a == 0) return d;
        if (a == 255) return s;
        const uint32_t na = 255 - a;
        const uint32_t r = ((((s >> 16) & 255) * a) >> 8) + ((((d >> 16) & 255) * na) >> 8);
        const uint32_t g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * na) >> 8);
        const uint32_t b = (((s & 255) * a) >> 8) + (((d & 255) * na) >> 8);
        const uint32_t da = ((a * 255) >> 8) + (((d >> 24) * na) >> 8);
        return (da << 24) | (r << 16) | (g << 8) | b;
    }
    // SDL's blit with colour/alpha modulation (or additive), as its generic blitter does it.
    static uint32_t ModulatePixel(uint32_t s, uint32_t d, const uint8_t mod[4], bool additive) {
        uint32_t sa = s >> 24, sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
        uint32_t da = d >> 24, dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
        sr = sr * mod[0] / 255;
        sg = sg * mod[1] / 255;
        sb = sb * mod[2] / 255;
        sa = sa * mod[3] / 255;
        if (sa < 255) {
            sr = sr * sa / 255;
            sg = sg * sa / 255;
            sb = sb * sa / 255;
        }
        if (additive) {
            dr = dr + sr > 255 ? 255 : dr + sr;
            dg = dg + sg > 255 ? 255 : dg + sg;
            db = db + sb > 255 ? 255 : db + sb;
        } else {
            dr = sr + (255 - sa) * dr / 255;
            dg = sg + (255 - sa) * dg / 255;
            db = sb + (255 - sa) * db / 255;
            da = sa + (255 - sa) * da / 255;
        }
        return (da << 24) | (dr << 16) | (dg << 8) | db;
    }
    // One row of ModulatePixel: n pixels of src (stepping by `step`, -1 when mirrored) over
    // dst; four at a time where they run forwards, with the very same arithmetic.
    static void ModulateRow(const uint32_t* src, int step, uint32_t* dst, int n, const uint8_t mod[4], bool additive);
    // Plain copy, as SDL_BlitSurface does with SDL_BLENDMODE_NONE.
    static void Copy(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst, SDL_Point to);
    // True when Blend gives exactly SDL's result on this machine (SDL picks its blitter by
    // processor and version); checked once on every alpha over many backgrounds, on a
    // width that runs every loop.
    static bool MatchesSdl();
    // Off: every draw goes through SDL (to compare the two; on by default).
    static void SetEnabled(bool on);
    static bool Enabled();
};

}  // namespace engine
