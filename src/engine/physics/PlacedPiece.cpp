#include "engine/physics/PlacedPiece.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {

// b2TestOverlap calls a pair overlapping below this distance.
constexpr float BOX2D_TOLERANCE = 10.0f * b2_epsilon;
// Rounding allowance per unit of coordinate magnitude: far more than the few float steps by
// which Box2D's distance and ours can differ, so only near-touching pairs fall between.
constexpr float ROUNDING = 1e-4f;

// Half-width of the band around touching where only b2TestOverlap decides.
float Band(const PlacedPiece& a, const PlacedPiece& b) {
    return BOX2D_TOLERANCE + ROUNDING * (1.0f + std::max(a.Reach, b.Reach));
}

// The largest separation of `b`'s corners from an edge of `a`, along that edge's normal
// (stops early once above `enough`). For convex polygons the largest over both sides is a
// lower bound of their distance when positive, and minus the depth of overlap otherwise.
float MaxSeparation(const PlacedPiece& a, const PlacedPiece& b, float enough) {
    float best = -FLT_MAX;
    for (int i = 0; i < a.Count; ++i) {
        const b2Vec2 n = a.Normals[i];
        float nearest = FLT_MAX;
        for (int j = 0; j < b.Count; ++j) nearest = std::min(nearest, b2Dot(n, b.Corners[j]));
        best = std::max(best, nearest - b2Dot(n, a.Corners[i]));
        if (best > enough) break;
    }
    return best;
}

// Distance from a point to a convex polygon (0 inside), the largest edge separation first.
float PointDistance(const PlacedPiece& poly, b2Vec2 p, float separation) {
    if (separation <= 0) return 0;
    float best = FLT_MAX;
    for (int i = 0; i < poly.Count; ++i) {
        const b2Vec2 a = poly.Corners[i], e = poly.Corners[(i + 1) % poly.Count] - a;
        const float t = std::clamp(b2Dot(p - a, e) / b2Dot(e, e), 0.0f, 1.0f);
        best = std::min(best, b2Distance(p, a + t * e));
    }
    return best;
}

QuickOverlap Judge(float distance, float radii, float band) {
    if (distance > radii + band) return QuickOverlap::Apart;
    if (distance < radii - band) return QuickOverlap::Overlapping;
    return QuickOverlap::Unsure;
}

QuickOverlap PolygonPolygon(const PlacedPiece& a, const PlacedPiece& b, float radii, float band) {
    const float enough = radii + band;
    float s = MaxSeparation(a, b, enough);
    if (s <= enough) s = std::max(s, MaxSeparation(b, a, enough));
    if (s > enough) return QuickOverlap::Apart;
    if (s < -band) return QuickOverlap::Overlapping;  // the cores overlap deeply
    return QuickOverlap::Unsure;
}

// The same largest separation for two rectangles: along each axis, the gap between the
// centres less both half-widths (the two opposite edges of an axis at once).
QuickOverlap RectRect(const PlacedPiece& a, const PlacedPiece& b, float radii, float band) {
    const b2Vec2 d = b.Center - a.Center;
    float c[2][2];  // |cosine| between a's axis i and b's axis j
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) c[i][j] = std::fabs(b2Dot(a.Axes[i], b.Axes[j]));
    float s = -FLT_MAX;
    for (int i = 0; i < 2; ++i)
        s = std::max(s, std::fabs(b2Dot(a.Axes[i], d)) - a.Half[i] - (b.Half[0] * c[i][0] + b.Half[1] * c[i][1]));
    for (int j = 0; j < 2; ++j)
        s = std::max(s, std::fabs(b2Dot(b.Axes[j], d)) - b.Half[j] - (a.Half[0] * c[0][j] + a.Half[1] * c[1][j]));
    if (s > radii + band) return QuickOverlap::Apart;
    if (s < -band) return QuickOverlap::Overlapping;
    return QuickOverlap::Unsure;
}

QuickOverlap PolygonPoint(const PlacedPiece& poly, b2Vec2 p, float radii, float band) {
    float s = -FLT_MAX;
    for (int i = 0; i < poly.Count; ++i) s = std::max(s, b2Dot(poly.Normals[i], p - poly.Corners[i]));
    if (s > radii + band) return QuickOverlap::Apart;
    if (s < -band) return QuickOverlap::Overlapping;  // the point lies deep inside
    return Judge(PointDistance(poly, p, s), radii, band);
}

}  // namespace

void PlacedPiece::Place(const ColliderPiece& piece, const b2Transform& xf) {
    float reach = 0, sum = 0;
    auto measure = [&](b2Vec2 v) {
        const float x = std::fabs(v.x), y = std::fabs(v.y);
        reach = std::max(reach, std::max(x, y));
        sum += x + y;
    };
    IsRect = false;
    if (piece.IsCircle) {
        Count = 0;
        Center = b2Mul(xf, piece.Circle.m_p);
        Radius = piece.Circle.m_radius;
        measure(Center);
    } else {
        const b2PolygonShape& poly = piece.Polygon;
        Count = poly.m_count;
        Radius = poly.m_radius;
        for (int i = 0; i < Count; ++i) {
            Corners[i] = b2Mul(xf, poly.m_vertices[i]);
            Normals[i] = b2Mul(xf.q, poly.m_normals[i]);
            measure(Corners[i]);
        }
        const b2Vec2* n = poly.m_normals;
        const b2Vec2* v = poly.m_vertices;
        IsRect = Count == 4 && n[0] == -n[2] && n[1] == -n[3] && std::fabs(b2Dot(n[0], n[1])) < 1e-6f;
        if (IsRect) {
            Center = b2Mul(xf, poly.m_centroid);
            Axes[0] = Normals[1];
            Axes[1] = Normals[2];
            Half[0] = 0.5f * (b2Dot(n[1], v[1]) + b2Dot(n[3], v[3]));
            Half[1] = 0.5f * (b2Dot(n[2], v[2]) + b2Dot(n[0], v[0]));
        }
    }
    reach += Radius;
    Reach = std::isfinite(sum + Radius) ? reach : INFINITY;  // nothing is judged on NaN or infinity
}

b2AABB PlacedPiece::Bounds() const {
    b2AABB box;
    if (Count == 0) {
        box.lowerBound.Set(Center.x - Radius, Center.y - Radius);
        box.upperBound.Set(Center.x + Radius, Center.y + Radius);
        return box;
    }
    b2Vec2 lower = Corners[0], upper = lower;
    for (int i = 1; i < Count; ++i) {
        lower = b2Min(lower, Corners[i]);
        upper = b2Max(upper, Corners[i]);
    }
    const b2Vec2 r(Radius, Radius);
    box.lowerBound = lower - r;
    box.upperBound = upper + r;
    return box;
}

QuickOverlap PlacedPiece::Test(const PlacedPiece& other) const {
    const float band = Band(*this, other);
    if (!std::isfinite(band)) return QuickOverlap::Unsure;
    const float radii = Radius + other.Radius;
    if (IsRect && other.IsRect) return RectRect(*this, other, radii, band);
    if (Count > 0 && other.Count > 0) return PolygonPolygon(*this, other, radii, band);
    if (Count > 0) return PolygonPoint(*this, other.Center, radii, band);
    if (other.Count > 0) return PolygonPoint(other, Center, radii, band);
    return Judge(b2Distance(Center, other.Center), radii, band);
}

}  // namespace engine
