#pragma once
// Private to the renderer: pixel loops for the headless canvas (tests may switch it off).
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
