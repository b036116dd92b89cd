#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays the states of an AnimatorController on its node and the node's children.
//
// Enabling the animator (or its node) resets the parameters and plays the default state
// from its start; disabling it freezes the pose where it is. It steps on game time in
// its Update (real time when UseUnscaledTime). Clip events call the named method on the
// animator's node through the dispatcher (the component registry's methods once installed).
class Animator : public ComponentT<Animator> {
public:
    const char* ClassName() const override { return "Animator"; }

    std::shared_ptr<const AnimatorController> Controller;
    float Speed = 1;
    bool UseUnscaledTime = false;

    // Replaces the controller; an active animator starts its default state at once.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Jumps to a state from its start; false (logged once per name) when there is no such state.
    bool Play(const std::string& stateName);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;

    // "" when nothing plays.
    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& name) const { return CurrentStateName() == name; }
    // Clip lengths played since the state was entered (1 = one full play).
    float NormalizedTime() const;
    // Seconds played in the current state.
    double StateTime() const { return _elapsed; }

    // Sees every event this animator fires, before the method dispatch (a clip event with a
    // listener and no receiving method is not reported as missing).
    std::function<void(Animator&, const AnimationEvent&)> EventListener;

    // Calls an event's method on the node; true when some component took it. By default the
    // methods components register with the content Registry; tests may replace it.
    using EventDispatcher = std::function<bool(Node&, const AnimationEvent&)>;
    static void SetEventDispatcher(EventDispatcher dispatcher);
    static const EventDispatcher& GetEventDispatcher();

    void OnEnable() override;
    void Update() override;

private:
    struct ParamValue {
        std::string Name;
        AnimatorParameterType Type;
        bool Value;
    };
    ParamValue* FindParam(const std::string& name, bool logMissing);
    const ParamValue* FindParam(const std::string& name) const;
    void ResetParameters();
    void EnterState(int index);
    void Step(float dt);
    bool TryTransitions();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ApplyPose();
    void Dispatch(const AnimationEvent& e);
    void LogOnce(const std::string& what);

    int _state = -1;
    double _elapsed = 0;
    bool _fromStart = false;   // events at the state's very start are still due
    uint64_t _stateSerial = 0; // bumped on every state entry, so event handlers can switch safely
    std::vector<ParamValue> _params;
    std::vector<std::string> _logged;
};

}  // namespace engine
