/*
 * Gives float, Vec2, Vec3 and Color the same four free functions, so the Tweener template can be
 * written once for all of them. Nothing is clamped: a blend factor of 1.1 between 0 and 10 gives
 * 11.
 */
#pragma once
#include "engine/scene/Math.h"

namespace engine::tween {

// Arithmetic the value tweens need, for every type they animate.
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Alpha is blended like the other channels, so a colour tween also moves opacity.
inline Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

inline float Plus(float a, float b) { return a + b; }
inline Vec2 Plus(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Plus(Vec3 a, Vec3 b) { return a + b; }
inline Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline float Minus(float a, float b) { return a - b; }
inline Vec2 Minus(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Minus(Vec3 a, Vec3 b) { return a - b; }
inline Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

inline float Times(float a, float s) { return a * s; }
inline Vec2 Times(Vec2 a, float s) { return a * s; }
inline Vec3 Times(Vec3 a, float s) { return a * s; }
inline Color Times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// Checks only that the four calls compile, not what they return; a type without them is refused
// where the template is named.
template <class T>
concept Tweenable = requires(T a, T b, float t) {
    { Mix(a, b, t) };
    { Plus(a, b) };
    { Minus(a, b) };
    { Times(a, t) };
};

}  // namespace engine::tween
