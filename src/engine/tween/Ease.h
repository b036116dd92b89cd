#pragma once
#include <optional>
#include <string_view>

namespace engine::tween {

// Easing curves (the standard Penner set). Unset means "the manager's default ease".
enum class Ease {
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1] (t is clamped); 0 maps to 0 and 1 to 1. Back and elastic
// curves overshoot in between. Unset evaluates as OutQuad.
float Evaluate(Ease ease, float t);

// "OutBack", "out-back", "outBack", "OUT_BACK", "Ease.OutBack" all name the same curve;
// "default" and "unset" give Unset. Unknown names give nothing.
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);

}  // namespace engine::tween
