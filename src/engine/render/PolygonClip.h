#pragma once
// Private to the renderer: cuts shapes to a pixel box before SDL sees them.
#include <SDL.h>

namespace engine {

// Sutherland-Hodgman clipping of a convex polygon in target pixels to a box, with its
// texture coordinates and colours cut along. Everything given to SDL passes through here
// (or is cut to the box otherwise), so no shape larger than the target reaches SDL, whatever
// a transform did to it.
class PolygonClip {
public:
    // A triangle or quad cut by four box edges has at most this many corners.
    static constexpr int MAX_CORNERS = 12;
    // Cuts `in` (count corners, 3..4 or another clipped polygon) to `box`; writes the corners
    // to `out` and returns their count, 0 when nothing is left or a position is not finite.
    static int ToBox(const SDL_Vertex* in, int count, const SDL_FRect& box, SDL_Vertex* out);
    // True when every coordinate is finite.
    static bool Finite(const SDL_Vertex* v, int count);
};

}  // namespace engine
