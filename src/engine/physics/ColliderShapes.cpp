/*
 * Converts boxes, circles and arbitrary outlines into convex Box2D pieces that can be tested
 * exactly. Outlines are made counter-clockwise and simplified first, since the later steps depend
 * on that winding. A convex outline is cut into a fan, a concave one into triangles, and one that
 * cannot be triangulated falls back to its convex hull. Input too small to form a piece adds
 * nothing.
 */
#include "engine/physics/ColliderShapes.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Corners closer than this are one corner; smaller pieces touch nothing.
constexpr float WELD = b2_linearSlop;
constexpr float MIN_AREA = WELD * WELD;

// Twice the signed area of triangle o, a, b: positive when the path turns left, zero when the
// points are on one line.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones.
float SignedArea(const std::vector<b2Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += b2Cross(p[i], p[(i + 1) % n]);
    return a * 0.5f;
}

// Drops repeated corners and corners on a straight line between their neighbours.
std::vector<b2Vec2> Simplify(std::vector<b2Vec2> p) {
    // Removing a corner gives its neighbours a new angle, so passes repeat until one removes
    // nothing. In (0,0), (1,0), (2,0), (2,2) the corner (1,0) goes and three remain.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const size_t n = p.size();
            const b2Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
            // The straightness limit grows with the squared distance between the neighbours, so
            // large and small outlines are judged alike; the floor keeps it above zero when the
            // neighbours coincide.
            const float scale = std::max((next - prev).LengthSquared(), WELD * WELD);
            if (b2DistanceSquared(prev, cur) < WELD * WELD ||
                std::fabs(Cross(prev, cur, next)) <= 1e-6f * scale) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Stays on the same index, which now holds the next corner; at 0 the unsigned
                // value wraps and the loop's increment brings it back.
                --i;
            }
        }
    }
    return p;
}

bool IsConvexCcw(const std::vector<b2Vec2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0) return false;
    return true;
}

bool PointInTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    // Points on an edge count as inside, so an ear touching another corner is not clipped.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon; false when the outline crosses itself.
bool Triangulate(std::vector<b2Vec2> p, std::vector<std::vector<b2Vec2>>& out) {
    // Each round cuts off one left-turning corner whose triangle holds no other corner, so n
    // corners yield at most n - 2 triangles.
    while (p.size() > 3) {
        const size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const b2Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                if (PointInTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 0) out.push_back(p);
    return true;
}

std::vector<b2Vec2> ConvexHull(std::vector<b2Vec2> p) {
    // Sorting by x, then y, lets one sweep build the lower chain and a backward sweep the upper
    // one.
    std::sort(p.begin(), p.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<b2Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The backward sweep ends on the starting point again, so that repeat is cut off.
    h.resize(k - 1);
    return h;
}

}  // namespace

void ColliderShapes::AddBox(Vec2 center, Vec2 halfSize) {
    const float hx = std::fabs(halfSize.x), hy = std::fabs(halfSize.y);
    // Written as a negated comparison so that NaN is refused as well.
    if (!(hx * 2 >= WELD && hy * 2 >= WELD) || !std::isfinite(hx) || !std::isfinite(hy)) return;
    ColliderPiece piece;
    // A mirrored node gives negative half sizes; their absolute values are used while the centre
    // keeps its mirrored position.
    piece.Polygon.SetAsBox(hx, hy, b2Vec2(center.x, center.y), 0);
    piece.Polygon.m_radius = 0;
    Pieces.push_back(piece);
}

void ColliderShapes::AddCircle(Vec2 center, float radius) {
    if (!(radius > 0) || !std::isfinite(radius)) return;
    ColliderPiece piece;
    piece.IsCircle = true;
    piece.Circle.m_p.Set(center.x, center.y);
    piece.Circle.m_radius = radius;
    Pieces.push_back(piece);
}

bool ColliderShapes::AddConvex(const std::vector<b2Vec2>& ccw) {
    const int n = static_cast<int>(ccw.size());
    if (n < 3 || n > b2_maxPolygonVertices || SignedArea(ccw) < MIN_AREA) return false;
    // Filled by hand: b2PolygonShape::Set would replace a bad outline by a unit box.
    ColliderPiece piece;
    b2PolygonShape& poly = piece.Polygon;
    poly.m_count = n;
    b2Vec2 centroid(0, 0);
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 a = ccw[i], b = ccw[(i + 1) % n];
        poly.m_vertices[i] = a;
        // For a counter-clockwise outline this vector points outwards: edge (2,0) gives (0,-2).
        b2Vec2 normal = b2Cross(b - a, 1.0f);
        normal.Normalize();
        poly.m_normals[i] = normal;
        const float tri = b2Cross(a, b) * 0.5f;
        area += tri;
        // Weights each triangle formed with the origin by its signed area. The square from (0,0)
        // to (2,2) sums to (4,4), and dividing by its area 4 gives (1,1).
        centroid += (tri / 3.0f) * (a + b);
    }
    poly.m_centroid = (1.0f / area) * centroid;
    poly.m_radius = 0;
    Pieces.push_back(piece);
    return true;
}

void ColliderShapes::AddPolygon(const std::vector<Vec2>& points) {
    std::vector<b2Vec2> p;
    p.reserve(points.size());
    for (Vec2 v : points) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            spdlog::warn("PolygonCollider2D: a corner is not a finite number; the shape is dropped");
            return;
        }
        p.emplace_back(v.x, v.y);
    }
    if (p.size() >= 3 && SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    p = Simplify(std::move(p));
    if (p.size() < 3) return;

    auto addFan = [&](const std::vector<b2Vec2>& convex) {
        // Pieces of at most 8 corners sharing the first corner.
        const size_t n = convex.size();
        for (size_t k = 1; k + 1 < n;) {
            // With 12 corners the first piece takes corner 0 and 1 to 7, the second corner 0 and 7
            // to 11; both contain corner 7, so no gap opens.
            const size_t end = std::min(k + b2_maxPolygonVertices - 2, n - 1);
            std::vector<b2Vec2> piece{convex[0]};
            piece.insert(piece.end(), convex.begin() + static_cast<std::ptrdiff_t>(k),
                         convex.begin() + static_cast<std::ptrdiff_t>(end) + 1);
            AddConvex(piece);
            k = end;
        }
    };
    if (IsConvexCcw(p)) { addFan(p); return; }
    std::vector<std::vector<b2Vec2>> triangles;
    if (SignedArea(p) >= MIN_AREA && Triangulate(p, triangles)) {
        for (auto& t : triangles) AddConvex(t);
        return;
    }
    const std::vector<b2Vec2> hull = Simplify(ConvexHull(p));
    if (hull.size() < 3 || SignedArea(hull) < MIN_AREA) return;  // all on one line
    spdlog::warn("PolygonCollider2D: the outline crosses itself; using its convex hull");
    addFan(hull);
}

}  // namespace engine
