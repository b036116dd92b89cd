#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Math.h"

namespace engine {

class Node;

// What a curve of a clip drives on its target node.
enum class ClipProperty {
    PositionX, PositionY, ScaleX, ScaleY, Rotation,
    Active,   // 0 / 1, always stepped
    Sprite,   // text keys: a sprite resource path, always stepped
    ColorR, ColorG, ColorB, Alpha,
};

enum class ClipInterpolation { Linear, Step };

struct AnimationKey {
    float Time = 0;
    float Value = 0;
    std::string Text;  // sprite keys
};

// One property of one node over time. Keys are sorted by time.
struct AnimationCurve {
    std::string Path;  // child path from the animated node; "" is the node itself
    ClipProperty Property = ClipProperty::PositionX;
    ClipInterpolation Interpolation = ClipInterpolation::Linear;
    std::vector<AnimationKey> Keys;

    // Before the first key the first value holds, after the last the last one.
    float Evaluate(float time) const;
    const std::string& EvaluateText(float time) const;

private:
    size_t KeyIndexAt(float time) const;  // last key with Time <= time (0 when before the first)
};

// A named method called on the animated node when the playhead passes Time.
struct AnimationEvent {
    float Time = 0;
    std::string Method;
    std::string Argument;  // optional, passed through to the method
};

// Keyframed motion of a node and its children, with events.
//
// JSON:
//   { "name": "Shake", "length": 1.0, "loop": true,
//     "curves": [ { "path": "Lid", "property": "position.x", "interpolation": "linear",
//                   "keys": [[0, 0], [0.5, 0.2], [1, 0]] } ],
//     "events": [ { "time": 1.0, "method": "DisableAnimator", "argument": "" } ] }
// Properties: "position.x", "position.y", "position" ([x, y] values), "scale.x", "scale.y",
// "scale" (a number or [x, y]), "rotation" (degrees), "active" (true/false), "sprite"
// (resource path), "color" ("#RRGGBB[AA]" or [r, g, b, a] in 0..1) and "alpha".
// "interpolation" is "linear" (default) or "step". "length" defaults to the last key or event.
class AnimationClip {
public:
    using Json = nlohmann::ordered_json;

    std::string Name;
    float Length = 0;
    bool Loop = false;
    std::vector<AnimationCurve> Curves;
    std::vector<AnimationEvent> Events;  // sorted by time

    // Nothing, and a reason in `error`, when the JSON is not a clip.
    static std::optional<AnimationClip> FromJson(const Json& json, std::string* error = nullptr);
    // A clip from content by resource path ("Animations/Egg/Crack" is Animations/Egg/Crack.json
    // under the content root), shared and cached; null (logged once) when missing or malformed.
    static std::shared_ptr<const AnimationClip> Load(const std::string& resourcePath);
    static void ClearCache();

    // Clip time after `elapsed` seconds of play: wraps when looping, holds the end otherwise.
    float LocalTime(double elapsed) const;
    // Events the playhead passes going from `from` to `to` seconds of play (unwrapped, from <= to):
    // times in (from, to], and also exactly `from` when `includeFrom`. Looping clips repeat them.
    void CollectEvents(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& out) const;
    // Sets every curve's value at clip time `time` on `root` and the children the curves name.
    void Apply(Node& root, float time) const;
};

// Colour in content JSON: "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
bool ParseContentColor(const nlohmann::ordered_json& json, Color& out);

}  // namespace engine
