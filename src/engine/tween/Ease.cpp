/*
 * Turns a curve choice and a linear progress into an eased progress, and converts between curves
 * and their names. Evaluate does the arithmetic, leaning on small helpers for the power and bounce
 * families, while both name lookups scan one constant table. No state is kept between calls, so
 * they may come in any order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine::tween {

namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float BACK = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own low point and lifted so that
// neighbours meet at 1. The second is lowest at t = 1.5 / 2.75 with 0.75; at t = 1 the last gives
// 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
    if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// In, out and in-out forms of t^p.
float InPow(float t, float p) { return std::pow(t, p); }
// InPow mirrored in both directions, so the fast part comes first: t = 0.5 with p = 2 gives 0.75.
float OutPow(float t, float p) { return 1 - std::pow(1 - t, p); }
float InOutPow(float t, float p) {
    return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

struct Named { Ease Value; const char* Name; };
// The size must equal the number of entries: a spare element would have a null Name, which
// Normalise cannot read.
constexpr std::array<Named, 32> NAMES = {{
    {Ease::Unset, "Unset"}, {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

std::string Normalise(std::string_view name) {
    std::string out;
    for (char ch : name)
        if (ch != '-' && ch != '_' && ch != ' ' && ch != '.')
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    // The prefix is cut after case and separators are gone, so "Ease.OutBack" passes through
    // "easeoutback" to "outback". The length check leaves a bare "ease" as it is.
    if (out.size() > 4 && out.starts_with("ease")) out.erase(0, 4);
    return out;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The circ curves rely on this too: beyond the range their square roots would get negative
    // arguments.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::OutSine: return std::sin(t * PI / 2);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::Unset:
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // The power alone gives 2^-10, about 0.001, at t = 0, so the end point needs its own case.
        // The other expo and elastic curves pin their ends for the same reason.
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InElastic: {
            if (t == 0 || t == 1) return t;
            // The sine repeats every 3 units of 10 * t, so one swing takes 0.3 of the tween.
            constexpr float c4 = 2 * PI / 3;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            if (t == 0 || t == 1) return t;
            constexpr float c4 = 2 * PI / 3;
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            constexpr float c5 = 2 * PI / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        }
        case Ease::InBack: return (BACK + 1) * t * t * t - BACK * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (BACK + 1) * u * u * u + BACK * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the strength is raised to keep the overshoot
            // near 0.1.
            constexpr float c2 = BACK * 1.525f;
            return t < 0.5f ? (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half runs a whole bounce at half size: t = 0.25 gives (1 - OutBounce(0.5)) / 2,
        // about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    const std::string key = Normalise(name);
    // "default" has no row in the table, whereas "unset" is found by the scan.
    if (key == "default") return Ease::Unset;
    for (const auto& n : NAMES)
        if (Normalise(n.Name) == key) return n.Value;
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    for (const auto& n : NAMES)
        if (n.Value == ease) return n.Name;
    return "Unset";
}

}  // namespace engine::tween
