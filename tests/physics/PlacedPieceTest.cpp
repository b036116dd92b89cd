// The quick overlap verdicts of placed pieces against Box2D's own test, which they replace
// only where they are sure.
#include <gtest/gtest.h>

#include <box2d/b2_collision.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PlacedPiece.h"

namespace physics_test {
namespace {

using namespace engine;

// Floats just above 1 are b2_epsilon apart, so 1 + SKIN is ten float steps past touching, and the
// cases at 0.9 and 1.1 of it lie nine and eleven steps out.
constexpr float SKIN = 10.0f * b2_epsilon;  // b2TestOverlap's tolerance
// Half the square root of 2: the distance from centre to corner of a unit box, and also the x and
// y share of a unit vector at 45 degrees, which is how the circle is put against a box corner.
constexpr float HALF_DIAGONAL = 0.70710678f;

// hx and hy are half sizes: Box(0.5f, 0.5f) is the unit box, and two of them touch when their
// centres are 1 apart.
ColliderShapes Box(float hx, float hy, Vec2 offset = {0, 0}) {
    ColliderShapes s;
    s.AddBox(offset, {hx, hy});
    return s;
}

ColliderShapes Circle(float r, Vec2 center = {0, 0}) {
    ColliderShapes s;
    s.AddCircle(center, r);
    return s;
}

// A concave outline needs more than one piece, as a Box2D polygon is convex. The tests also check
// for an empty Pieces before they rely on a result.
ColliderShapes Polygon(const std::vector<Vec2>& points) {
    ColliderShapes s;
    s.AddPolygon(points);
    return s;
}

// b2Rot takes radians, hence the factor pi / 180: 90 degrees become about 1.5708.
b2Transform At(float x, float y, float degrees = 0) { return b2Transform(b2Vec2(x, y), b2Rot(degrees * 0.017453292f)); }

PlacedPiece Placed(const ColliderPiece& piece, const b2Transform& xf) {
    PlacedPiece p;
    p.Place(piece, xf);
    return p;
}

// Every pair of pieces: a quick verdict, when given, is Box2D's. Returns the verdicts.
std::vector<QuickOverlap> CheckAgainstBox2D(const ColliderShapes& a, const b2Transform& xa, const ColliderShapes& b,
                                            const b2Transform& xb, const std::string& what) {
    // Two verdicts go in for each pair of pieces, Unsure ones too, so that a caller can insist on
    // a decision. Two single-piece shapes give 2.
    std::vector<QuickOverlap> verdicts;
    for (const ColliderPiece& pa : a.Pieces)
        for (const ColliderPiece& pb : b.Pieces) {
            // The zeros are child indices; circles and polygons have one child. A distance below
            // SKIN already counts as overlap, so this is true for shapes a hair apart as well.
            const bool box2d = b2TestOverlap(pa.Shape(), 0, pb.Shape(), 0, xa, xb);
            // Both orders are tried because the verdict must not depend on which piece asks.
            for (const QuickOverlap v : {Placed(pa, xa).Test(Placed(pb, xb)), Placed(pb, xb).Test(Placed(pa, xa))}) {
                // Unsure claims nothing, so it cannot disagree. ASSERT would not compile in a
                // function that returns a value, and with EXPECT the remaining pairs still get
                // compared.
                if (v != QuickOverlap::Unsure) EXPECT_EQ(v == QuickOverlap::Overlapping, box2d) << what;
                verdicts.push_back(v);
            }
        }
    return verdicts;
}

struct OverlapCase {
    const char* Name;
    ColliderShapes A;
    b2Transform XfA;
    ColliderShapes B;
    b2Transform XfB;
    bool Clear;  // far enough from touching that the quick test must decide it
};

// Clear is judged per pair of pieces, not per shape: each piece of an L has to be decided. Some
// clear cases defeat a plain bounds check: the circle of radius 0.3 at (0.75, 0.75) overlaps the
// unit box's bounds, yet its centre is 0.354 from the corner, so they are apart. At (0.68, 0.68)
// that distance is 0.255 and they overlap.
std::vector<OverlapCase> Cases() {
    const ColliderShapes unit = Box(0.5f, 0.5f);
    // About 1.2071. With its centre at (corner, 0.5) the turned box has its left corner at (0.5,
    // 0.5), right on the upper right corner of the unit box at the origin.
    const float corner = 0.5f + HALF_DIAGONAL * 1.0f;  // a 45-degree unit box's corner reaches this far
    const std::vector<Vec2> triangle{{-0.5f, -0.4f}, {0.6f, -0.3f}, {0.0f, 0.7f}};
    std::vector<Vec2> octagon;
    // Steps of pi / 4 on a circle of radius 0.6 give the corners counter-clockwise.
    for (int i = 0; i < 8; ++i) octagon.push_back({0.6f * std::cos(i * 0.785398f), 0.6f * std::sin(i * 0.785398f)});
    // Both arms are 0.5 thick. A box of half size 0.3 at (1.2, 1.2) starts at 0.9 and sits free in
    // the notch; at (0.8, 0.8) it starts at 0.5 and touches both arms.
    const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
    return {
        {"BoxesFarApart", unit, At(0, 0), unit, At(5, 0), true},
        {"BoxesDeepOverlap", unit, At(0, 0), unit, At(0.3f, 0.2f, 30), true},
        {"EdgesTouching", unit, At(0, 0), unit, At(1, 0), false},
        {"AtTheSkin", unit, At(0, 0), unit, At(1 + SKIN, 0), false},
        {"InsideTheSkin", unit, At(0, 0), unit, At(1 + 0.9f * SKIN, 0), false},
        {"OutsideTheSkin", unit, At(0, 0), unit, At(1 + 1.1f * SKIN, 0), false},
        {"JustApart", unit, At(0, 0), unit, At(1.01f, 0), true},
        {"JustOverlapping", unit, At(0, 0), unit, At(0.99f, 0), true},
        {"CornerOnCornerTouching", unit, At(0, 0), unit, At(corner, 0.5f, 45), false},
        {"CornerOnCornerApart", unit, At(0, 0), unit, At(corner + 0.01f, 0.5f, 45), true},
        {"CornerIntoEdge", unit, At(0, 0), unit, At(corner - 0.01f, 0, 45), true},
        {"Nested", Box(2, 1.5f), At(0, 0, 10), Box(0.2f, 0.1f), At(0.3f, -0.2f, 70), true},
        {"NestedTouchingInside", Box(1, 1), At(0, 0), Box(0.25f, 0.25f), At(0.75f, 0), true},
        {"OffsetBoxesTouching", Box(0.5f, 0.5f, {1, 0}), At(0, 0), unit, At(2, 0), false},
        {"OffsetBoxesApart", Box(0.5f, 0.5f, {1, 0}), At(0, 0, 90), unit, At(2, 0), true},
        {"FarFromTheOriginTouching", unit, At(1000, 1000), unit, At(1001, 1000), false},
        {"FarFromTheOriginApart", unit, At(1000, 1000), unit, At(1001.5f, 1000), true},
        {"CirclesApart", Circle(0.5f), At(0, 0), Circle(0.25f), At(0.8f, 0), true},
        {"CirclesTouching", Circle(0.5f), At(0, 0), Circle(0.25f), At(0.75f, 0), false},
        {"CirclesOverlapping", Circle(0.5f), At(0, 0), Circle(0.25f), At(0.7f, 0), true},
        {"CirclesOneCentre", Circle(0.5f, {0.1f, 0}), At(0, 0), Circle(0.2f), At(0.1f, 0), true},
        {"CircleAtABoxCorner", unit, At(0, 0), Circle(0.3f), At(0.5f + 0.3f * HALF_DIAGONAL, 0.5f + 0.3f * HALF_DIAGONAL), false},
        {"CirclePastABoxCorner", unit, At(0, 0), Circle(0.3f), At(0.75f, 0.75f), true},
        {"CircleInAboxCornerRegion", unit, At(0, 0), Circle(0.3f), At(0.68f, 0.68f), true},
        {"CircleOnABoxEdge", unit, At(0, 0, 20), Circle(0.3f), At(0.5f * std::cos(0.349f) + 0.3f * std::cos(0.349f), 0.5f * std::sin(0.349f) + 0.3f * std::sin(0.349f)), false},
        {"CircleInsideABox", Box(2, 2), At(0, 0), Circle(0.3f), At(1.5f, 1.5f), true},
        {"BoxInsideACircle", Circle(5), At(0, 0), unit, At(1, 1, 33), true},
        {"TinyCircleOnAnEdge", unit, At(0, 0), Circle(1e-6f), At(0.5f, 0.2f), false},
        {"TriangleOctagonApart", Polygon(triangle), At(0, 0, 15), Polygon(octagon), At(1.5f, 0.2f, 5), true},
        {"TriangleOctagonOverlapping", Polygon(triangle), At(0, 0, 15), Polygon(octagon), At(0.9f, 0.2f, 5), true},
        {"TriangleTipOnABox", Polygon(triangle), At(0, 0), unit, At(0, 1.2f), false},
        {"LShapeNotchMissesABox", Polygon(ell), At(0, 0), Box(0.3f, 0.3f), At(1.2f, 1.2f), true},
        {"LShapeArmsTouchABox", Polygon(ell), At(0, 0), Box(0.3f, 0.3f), At(0.8f, 0.8f), false},
        {"LShapeAgainstACircle", Polygon(ell), At(0, 0, 45), Circle(0.4f), At(0.1f, 1.0f), true},
    };
}

TEST(PlacedPiece, QuickVerdictsAgreeWithBox2D) {
    for (const OverlapCase& c : Cases()) {
        // Without pieces there would be no verdicts, and the case would pass without testing
        // anything.
        ASSERT_FALSE(c.A.Pieces.empty() || c.B.Pieces.empty()) << c.Name;
        const auto verdicts = CheckAgainstBox2D(c.A, c.XfA, c.B, c.XfB, c.Name);
        // Cases that are not clear may come back Unsure; only a wrong verdict fails them, inside
        // CheckAgainstBox2D.
        if (c.Clear)
            for (QuickOverlap v : verdicts) EXPECT_NE(v, QuickOverlap::Unsure) << c.Name;
    }
}

TEST(PlacedPiece, NothingIsJudgedOnCoordinatesThatAreNotNumbers) {
    const ColliderShapes unit = Box(0.5f, 0.5f);
    const PlacedPiece good = Placed(unit.Pieces[0], At(0, 0));
    // A NaN angle makes the sine and cosine NaN, so the corners are spoilt even though the
    // position is a plain zero. Comparisons with NaN are false, which could otherwise pass for a
    // definite answer.
    for (const b2Transform& xf : {At(NAN, 0), At(INFINITY, 0), At(0, 0, NAN)})
        EXPECT_EQ(good.Test(Placed(unit.Pieces[0], xf)), QuickOverlap::Unsure);
}

// The collider's bounds come from the placed corners: they must be Box2D's to the bit, or
// queries and the tree could see other boxes than before (a build with other float
// contraction flags than Box2D's would show here).
TEST(PlacedPiece, BoundsAreBox2DsToTheBit) {
    // The fixed seed makes runs of one build repeat the same transforms, so the index printed on
    // failure can be looked up again.
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<ColliderShapes> shapes{Box(0.5f, 0.3f, {0.1f, -0.2f}), Circle(0.7f, {0.3f, 0.1f}),
                                       Polygon({{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}})};
    ColliderShapes skinned = Box(1.5f, 0.25f);
    // Box2D widens a polygon's bounds by its radius on each side, so this shape checks that Bounds
    // does the same.
    skinned.Pieces[0].Polygon.m_radius = b2_polygonRadius;
    shapes.push_back(skinned);
    for (int i = 0; i < 200; ++i) {
        // The angle is in radians and spans a little more than a full turn each way.
        const b2Transform xf(b2Vec2(uniform(-500, 500), uniform(-500, 500)), b2Rot(uniform(-7, 7)));
        for (const ColliderShapes& shape : shapes)
            for (const ColliderPiece& piece : shape.Pieces) {
                b2AABB expected;
                piece.Shape()->ComputeAABB(&expected, xf, 0);
                const b2AABB got = Placed(piece, xf).Bounds();
                // Comparing bytes also tells -0 from +0, which == on floats would not.
                EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << i;
            }
    }
}

// Random boxes, circles and convex polygons pushed apart until they just touch by Box2D's
// test, then tried at small steps either side of that spot.
TEST(PlacedPiece, NearTouchingRandomPairsAgreeWithBox2D) {
    std::mt19937 rng(15);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto shape = [&] {
        switch (rng() % 3) {
            case 0: return Box(uniform(0.05f, 2), uniform(0.05f, 2), {uniform(-0.02f, 0.02f), uniform(-0.02f, 0.02f)});
            case 1: return Circle(uniform(0.05f, 1.5f), {uniform(-0.02f, 0.02f), uniform(-0.02f, 0.02f)});
            default: {
                std::vector<Vec2> points;
                // Between 3 and 8 points.
                const int n = 3 + static_cast<int>(rng() % 6);
                const float rx = uniform(0.1f, 1.5f), ry = uniform(0.1f, 1.5f);
                for (int i = 0; i < n; ++i) {
                    // Each point stays in its own sector, so the angles rise and neighbours keep
                    // at least a fifth of a sector between them. With n = 4 and i = 1 the angle
                    // lies between 99 and 171 degrees. Points in this order on an ellipse form a
                    // convex outline.
                    const float angle = (static_cast<float>(i) + uniform(0.1f, 0.9f)) * 6.2831853f / static_cast<float>(n);
                    points.push_back({rx * std::cos(angle), ry * std::sin(angle)});
                }
                return Polygon(points);
            }
        }
    };
    const float steps[] = {-1e-2f, -1e-3f, -1e-4f, -1e-5f, -1e-6f, 0, 1e-6f, 1e-5f, 1e-4f, 1e-3f, 1e-2f};
    int tried = 0;
    for (int pair = 0; pair < 400; ++pair) {
        const ColliderShapes a = shape(), b = shape();
        if (a.Pieces.empty() || b.Pieces.empty()) continue;
        const b2Vec2 origin(uniform(-8, 8), uniform(-8, 8));
        const b2Rot ra(uniform(-3.2f, 3.2f)), rb(uniform(-3.2f, 3.2f));
        const float heading = uniform(-3.2f, 3.2f);
        const b2Vec2 dir(std::cos(heading), std::sin(heading));
        const b2Transform xa(origin, ra);
        // t is the distance from a's origin along dir, a unit vector; only the position changes
        // with it, not the rotation.
        auto xbAt = [&](float t) { return b2Transform(origin + t * dir, rb); };
        auto overlaps = [&](float t) {
            return b2TestOverlap(a.Pieces[0].Shape(), 0, b.Pieces[0].Shape(), 0, xa, xbAt(t));
        };
        // The search below needs overlap at 0 and a gap at 8. A narrow triangle may miss its own
        // origin and fail the first. The largest boxes reach about 2.86 from their origins, so 8
        // is out of range for two of them.
        if (!overlaps(0) || overlaps(8)) continue;
        float in = 0, out = 8;
        // Bisection: in stays overlapping and out stays apart. The first midpoint is 4, which
        // becomes in if the shapes overlap there and out if not. Convex shapes separate only once
        // along a line, and 48 halvings of 8 go below float spacing, so out ends as the first
        // distance found apart.
        for (int i = 0; i < 48; ++i) (overlaps((in + out) / 2) ? in : out) = (in + out) / 2;
        ++tried;
        for (float step : steps) {
            const auto verdicts = CheckAgainstBox2D(a, xa, b, xbAt(out + step), "pair " + std::to_string(pair));
            // A hundredth of a unit either way must be decided; closer in, Unsure is accepted. The
            // comparison holds for the outermost steps because both sides use the same literal.
            if (std::fabs(step) >= 1e-2f)
                for (QuickOverlap v : verdicts) EXPECT_NE(v, QuickOverlap::Unsure) << "pair " << pair;
        }
    }
    // Skipped pairs check nothing, so most of the 400 must have got as far as the touching spot.
    EXPECT_GT(tried, 300);
}

}  // namespace
}  // namespace physics_test
