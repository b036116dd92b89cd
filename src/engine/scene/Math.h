/*
 * Supplies the value types for positions with depth, colours, boxes and 2D transforms. Compose
 * builds a matrix from position, rotation and scale, operator* chains it under a parent's, and
 * Apply maps points through the result; Inverse leads back from parent space to local space.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / 3.14159265358979323846f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Converts implicitly, so a Vec2 passed where a Vec3 is expected sets the depth to 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned box in world or screen units.
struct Rect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    constexpr float Width() const { return xMax - xMin; }
    constexpr float Height() const { return yMax - yMin; }
    constexpr Vec2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    // All four edges count as inside: a box from 0 to 10 contains x = 10.
    constexpr bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    constexpr bool Overlaps(const Rect& o) const {
        // Boxes that merely touch overlap too: 0 to 1 and 1 to 2 share the edge at 1.
        return xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax && o.yMin <= yMax;
    }
    static constexpr Rect FromCenter(Vec2 c, Vec2 size) {
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, c.x + size.x * 0.5f, c.y + size.y * 0.5f};
    }
    constexpr Rect Union(const Rect& o) const {
        return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax), std::max(yMax, o.yMax)};
    }
};

// 2D affine transform: [a c tx; b d ty]. Depth (z) is carried separately by the transform tree.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Compose(Vec2 pos, float rotationDeg, Vec2 scale) {
        const float r = rotationDeg * DEG_TO_RAD;
        const float cs = std::cos(r), sn = std::sin(r);
        // Scale acts first, then rotation, then the move: with position (5, 0), 90 degrees and
        // scale (2, 1), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
    }
    // The right-hand transform is applied first, so a parent's matrix goes on the left of the
    // local one.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since a direction or extent does not move with the origin.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The corners of `r` transformed, counter-clockwise from (xMin, yMin).
    constexpr void ApplyCorners(const Rect& r, Vec2 out[4]) const {
        out[0] = Apply({r.xMin, r.yMin});
        out[1] = Apply({r.xMax, r.yMin});
        out[2] = Apply({r.xMax, r.yMax});
        out[3] = Apply({r.xMin, r.yMax});
    }
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        // A flattened transform, such as one with a zero scale, cannot be undone; the identity
        // comes back instead, and callers get no other sign of it.
        if (std::fabs(det) < 1e-12f) return {};
        const float inv = 1.0f / det;
        // The move is undone through the inverted axes: scale 2 with tx = 6 gives a = 0.5 and tx =
        // -3, so 6 maps back to 0.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
};

// t is not limited to 0..1: Lerp(0, 10, 1.5) gives 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The upper bound is applied last and wins if the bounds cross.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

}  // namespace engine
