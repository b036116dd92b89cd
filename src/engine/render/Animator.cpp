/*
 * Runs a state machine over a node. Each step first looks for a transition to take, then advances
 * the clock of whichever state is now current, poses the node from that state's clip and fires the
 * clip events passed on the way. Parameter values live in each animator and feed the transition
 * tests, while the controller is shared and never written to. Posing and event handlers can
 * disable or destroy the animator, so the stepping and dispatch code hold a Ref to this object to
 * notice it.
 */
#include "engine/render/Animator.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// By default an event calls the named method on every component of the node that registered it.
Animator::EventDispatcher& Dispatcher() {
    static Animator::EventDispatcher dispatcher = [](Node& node, const AnimationEvent& e) {
        return Registry::InvokeOnNode(node, e.Method, e.Argument) > 0;
    };
    return dispatcher;
}
}  // namespace

void Animator::SetEventDispatcher(EventDispatcher dispatcher) { Dispatcher() = std::move(dispatcher); }
const Animator::EventDispatcher& Animator::GetEventDispatcher() { return Dispatcher(); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    Controller = std::move(controller);
    // The old index belongs to the previous controller's state list, so nothing counts as playing
    // until a state of the new one is entered.
    _state = -1;
    _params.clear();
    if (IsActiveAndEnabled()) OnEnable();
}

void Animator::OnEnable() {
    ResetParameters();
    _state = -1;
    if (!Controller) return;
    // An unknown default state gives -1, which Step and ApplyPose treat as nothing playing.
    EnterState(Controller->FindState(Controller->DefaultState));
}

void Animator::ResetParameters() {
    _params.clear();
    if (!Controller) return;
    for (auto& p : Controller->Parameters) _params.push_back({p.Name, p.Type, p.Default});
}

void Animator::EnterState(int index) {
    _state = index;
    _elapsed = 0;
    // Keeps events at time 0 due: the first Step passes this flag on to the clip's event search
    // and then clears it.
    _fromStart = true;
    ++_stateSerial;
    ApplyPose();
}

bool Animator::Play(const std::string& stateName) {
    const int index = Controller ? Controller->FindState(stateName) : -1;
    if (index < 0) {
        LogOnce("state \"" + stateName + "\"");
        return false;
    }
    // Play may come before the first enable, while the parameter list is still empty; every
    // condition would then fail for want of its parameter.
    if (_params.empty() && !Controller->Parameters.empty()) ResetParameters();
    EnterState(index);
    return true;
}

Animator::ParamValue* Animator::FindParam(const std::string& name, bool logMissing) {
    // Filled on first use, so a value can be set before the first enable. OnEnable still puts all
    // values back to their defaults.
    if (_params.empty() && Controller && !Controller->Parameters.empty()) ResetParameters();
    for (auto& p : _params)
        if (p.Name == name) return &p;
    if (logMissing) LogOnce("parameter \"" + name + "\"");
    return nullptr;
}

const Animator::ParamValue* Animator::FindParam(const std::string& name) const {
    for (auto& p : _params)
        if (p.Name == name) return &p;
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    if (auto* p = FindParam(name, true)) p->Value = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto* p = FindParam(name, true)) p->Value = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (auto* p = FindParam(name, true)) p->Value = value;
}

bool Animator::GetBool(const std::string& name) const {
    const ParamValue* p = FindParam(name);
    if (p) return p->Value;
    // Before the first enable the controller's defaults stand.
    if (Controller)
        if (auto* d = Controller->FindParameter(name)) return d->Default;
    return false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const ParamValue* p = FindParam(name);
    return p && p->Type == AnimatorParameterType::Trigger && p->Value;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    if (!Controller || _state < 0 || _state >= static_cast<int>(Controller->States.size())) return none;
    return Controller->States[_state].Name;
}

float Animator::NormalizedTime() const {
    if (!Controller || _state < 0) return 0;
    const auto& clip = Controller->States[_state].Clip;
    // Without a clip, or with one of no length, there is nothing to divide by: the state reads 0
    // until its first step and 1 from then on, so an exit time of up to 1 passes on the following
    // step.
    if (!clip || clip->Length <= 0) return _elapsed > 0 || !_fromStart ? 1.0f : 0.0f;
    // Not capped at 1: 3 seconds into a 2 second clip gives 1.5, so an exit time above 1 can wait
    // for repeated plays.
    return static_cast<float>(_elapsed / clip->Length);
}

void Animator::Update() {
    const Time& clock = World::Get().Clock();
    Step(UseUnscaledTime ? clock.RealDeltaTime : clock.DeltaTime);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.Conditions) {
        const ParamValue* p = FindParam(c.Parameter);
        // A parameter that is not in the list fails the condition, even one that waits for false.
        if (!p || p->Value != c.Value) return false;
    }
    if (t.HasExitTime && NormalizedTime() < t.ExitTime) return false;
    return true;
}

bool Animator::TryTransitions() {
    const std::string& current = CurrentStateName();
    // Transitions from any state come first, then those of the current state, each in file order.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : Controller->Transitions) {
            const bool fromAny = t.From.empty();
            if ((pass == 0) != fromAny) continue;
            if (!fromAny && t.From != current) continue;
            // The flag is checked for any-state transitions only; one written from a state to
            // itself restarts it regardless.
            if (fromAny && t.To == current && !t.CanTransitionToSelf) continue;
            if (!ConditionsHold(t)) continue;
            // A trigger is used up by the transition it fires.
            for (auto& c : t.Conditions)
                if (auto* p = FindParam(c.Parameter, false); p && p->Type == AnimatorParameterType::Trigger)
                    p->Value = false;
            EnterState(Controller->FindState(t.To));
            // Stopping at the first match limits a step to one switch, so going from A through B
            // to C takes at least two steps.
            return true;
        }
    }
    return false;
}

void Animator::Step(float dt) {
    if (!Controller || _state < 0) return;
    TryTransitions();
    // Read after the transitions, so dt is spent in the state just entered and not in the one left
    // behind.
    const AnimatorState& state = Controller->States[_state];
    const double from = _elapsed;
    const bool includeFrom = _fromStart;
    // A negative product becomes 0 and freezes the clip instead of playing it backwards. Speed 2
    // with a state speed of 0.5 gives a rate of 1.
    const float rate = std::max(0.0f, Speed * state.Speed);
    _elapsed += static_cast<double>(dt) * rate;
    _fromStart = false;
    Ref<Animator> self(this);
    ApplyPose();
    // A clip may switch off its own node; a switched-off animator fires nothing more.
    if (!self || !IsActiveAndEnabled()) return;
    if (!state.Clip || state.Clip->Events.empty()) return;

    std::vector<const AnimationEvent*> due;
    state.Clip->CollectEvents(from, _elapsed, includeFrom, due);
    // Copies: a handler may switch the state or the controller, freeing what `due` points at.
    std::vector<AnimationEvent> events;
    events.reserve(due.size());
    for (auto* e : due) events.push_back(*e);
    // Entering a state, even the same one again, changes the serial, so events left over from the
    // earlier play are dropped.
    const uint64_t serial = _stateSerial;
    for (const auto& e : events) {
        Dispatch(e);
        // Stop when the handler destroyed, disabled or re-routed this animator.
        if (!self || !IsActiveAndEnabled() || _stateSerial != serial) return;
    }
}

void Animator::ApplyPose() {
    if (!Controller || _state < 0) return;
    const auto& clip = Controller->States[_state].Clip;
    if (clip) clip->Apply(GetNode(), clip->LocalTime(_elapsed));
}

void Animator::Dispatch(const AnimationEvent& e) {
    Ref<Animator> self(this);
    const bool listened = static_cast<bool>(EventListener);
    if (listened) {
        auto listener = EventListener;  // it may replace itself
        listener(*this, e);
    }
    // The listener may have destroyed this animator, and GetNode must not be reached then.
    if (!self) return;
    const auto& dispatcher = Dispatcher();
    const bool taken = dispatcher && dispatcher(GetNode(), e);
    if (!taken && !listened && self) LogOnce("receiver for event method \"" + e.Method + "\"");
}

void Animator::LogOnce(const std::string& what) {
    // Compared by the full text, so a state and a parameter of the same name each get their own
    // warning, once per animator.
    if (std::find(_logged.begin(), _logged.end(), what) != _logged.end()) return;
    _logged.push_back(what);
    spdlog::warn("Animator on \"{}\": no {}", NodePtr() ? GetNode().Path() : std::string("?"), what);
}

}  // namespace engine
