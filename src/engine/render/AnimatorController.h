#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    bool Default = false;  // bools only
};

struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;  // may be empty: a state that only waits
    float Speed = 1;
};

// A trigger condition holds while the trigger is set; a bool condition while the bool equals Value.
struct AnimatorCondition {
    std::string Parameter;
    bool Value = true;
};

struct AnimatorTransition {
    std::string From;  // empty: from any state
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1;  // in clip lengths played since the state was entered
    // An any-state transition into the state already playing restarts it only when allowed.
    bool CanTransitionToSelf = false;
};

// The states, parameters and transitions an Animator runs. Shared, read-only.
//
// JSON:
//   { "parameters": [ { "name": "IsOpen", "type": "bool", "default": false },
//                     { "name": "Play", "type": "trigger" } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle", "clip": "Animations/Door/Idle", "speed": 1 },
//                 { "name": "Door", "clip": { ...inline clip... } } ],
//     "transitions": [ { "from": "Idle", "to": "Door", "conditions": [ { "parameter": "IsOpen", "value": true } ] },
//                      { "from": "Any", "to": "Shake", "conditions": [ { "parameter": "Play" } ] },
//                      { "from": "Door", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] }
// "defaultState" defaults to the first state. Transitions switch at once (no cross-fade).
class AnimatorController {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* ANY_STATE = "Any";

    std::string Name;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    std::string DefaultState;

    static std::optional<AnimatorController> FromJson(const Json& json, std::string* error = nullptr);
    // Shared and cached by resource path; null (logged once) when missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(const std::string& resourcePath);
    static void ClearCache();

    // Index of a state, or -1.
    int FindState(const std::string& name) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;
};

}  // namespace engine
