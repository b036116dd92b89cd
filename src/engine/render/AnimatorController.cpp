/*
 * Builds an animator controller from JSON and answers lookups by name. Parsing runs in a fixed
 * order, parameters, then states, then transitions, because each transition is checked against the
 * names already read. The readers fill one controller in place and stop at the first problem,
 * leaving a message; FromJson then drops the half-filled object, so a caller gets a complete
 * controller or none. Loading by path goes through one cache shared by the whole program.
 */
#include "engine/render/AnimatorController.h"

#include "engine/content/CachedResource.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Returns false in every case, so a reader can report and leave in one statement. Callers that do
// not want the message pass null.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Appends to the controller as it goes, so on failure the earlier parameters are already in it;
// the caller has to discard the object.
bool ReadParameters(const Json& json, AnimatorController& ac, std::string* error) {
    if (!json.is_array()) return Fail(error, "\"parameters\" is a list");
    for (const Json& p : json) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
            return Fail(error, "a parameter is { \"name\": ..., \"type\": \"bool\" | \"trigger\" }");
        AnimatorParameter param;
        param.Name = p["name"].get<std::string>();
        // A parameter without a type is a bool.
        const std::string type = p.value("type", std::string("bool"));
        if (type == "bool") param.Type = AnimatorParameterType::Bool;
        else if (type == "trigger") param.Type = AnimatorParameterType::Trigger;
        else return Fail(error, "parameter \"" + param.Name + "\": type is \"bool\" or \"trigger\"");
        if (p.contains("default")) {
            if (!p["default"].is_boolean()) return Fail(error, "parameter \"" + param.Name + "\": default is true or false");
            param.Default = p["default"].get<bool>();
        }
        // Checked before the push, so the search sees only earlier entries. Lookups return the
        // first match, so a second entry of the same name could never be reached.
        if (ac.FindParameter(param.Name)) return Fail(error, "parameter \"" + param.Name + "\" is listed twice");
        ac.Parameters.push_back(std::move(param));
    }
    return true;
}

// Refuses an empty list, which lets FromJson take the first state as the default without a check.
bool ReadStates(const Json& json, AnimatorController& ac, std::string* error) {
    if (!json.is_array() || json.empty()) return Fail(error, "\"states\" is a non-empty list");
    for (const Json& s : json) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            return Fail(error, "a state is { \"name\": ..., \"clip\": path or clip }");
        AnimatorState state;
        state.Name = s["name"].get<std::string>();
        // A transition's "from" uses this word for any state, so a state of that name could not be
        // told apart from it.
        if (state.Name == AnimatorController::ANY_STATE)
            return Fail(error, std::string("\"") + AnimatorController::ANY_STATE + "\" names every state; pick another name");
        if (ac.FindState(state.Name) >= 0) return Fail(error, "state \"" + state.Name + "\" is listed twice");
        if (s.contains("speed")) {
            // Zero is allowed and holds the state at its start; the Animator multiplies this by
            // its own speed.
            if (!s["speed"].is_number() || s["speed"].get<float>() < 0)
                return Fail(error, "state \"" + state.Name + "\": speed is a number, 0 or more");
            state.Speed = s["speed"].get<float>();
        }
        // A missing or null clip is valid and leaves the pointer empty, for a state that only
        // waits.
        if (s.contains("clip") && !s["clip"].is_null()) {
            const Json& c = s["clip"];
            // A string is the path of a clip loaded by name; anything else is parsed as a clip
            // written inline, whose own error message is passed on behind the state's name.
            if (c.is_string()) {
                state.Clip = AnimationClip::Load(c.get<std::string>());
                if (!state.Clip)
                    return Fail(error, "state \"" + state.Name + "\": no clip \"" + c.get<std::string>() + "\"");
            } else {
                std::string clipError;
                auto clip = AnimationClip::FromJson(c, &clipError);
                if (!clip) return Fail(error, "state \"" + state.Name + "\": " + clipError);
                // The name has to be set here, as the clip becomes const on the next line.
                if (clip->Name.empty()) clip->Name = state.Name;
                state.Clip = std::make_shared<const AnimationClip>(std::move(*clip));
            }
        }
        ac.States.push_back(std::move(state));
    }
    return true;
}

// Needs the parameters and states already in the controller, since every name used here is looked
// up in them. File order is kept because the Animator takes the first transition that fits.
bool ReadTransitions(const Json& json, AnimatorController& ac, std::string* error) {
    if (!json.is_array()) return Fail(error, "\"transitions\" is a list");
    for (size_t i = 0; i < json.size(); ++i) {
        const Json& t = json[i];
        const std::string where = "transitions[" + std::to_string(i) + "]: ";
        if (!t.is_object() || !t.contains("to") || !t["to"].is_string())
            return Fail(error, where + "a transition is { \"from\": state or \"Any\", \"to\": state, ... }");
        AnimatorTransition tr;
        const std::string from = t.value("from", std::string(AnimatorController::ANY_STATE));
        // Any-state is stored as an empty From, which is what the Animator tests for. A transition
        // with no "from" at all therefore also starts from any state.
        tr.From = from == AnimatorController::ANY_STATE ? "" : from;
        tr.To = t["to"].get<std::string>();
        if (!tr.From.empty() && ac.FindState(tr.From) < 0) return Fail(error, where + "no state \"" + tr.From + "\"");
        if (ac.FindState(tr.To) < 0) return Fail(error, where + "no state \"" + tr.To + "\"");
        tr.HasExitTime = t.value("hasExitTime", false);
        if (t.contains("exitTime")) {
            // Values above 1 are accepted: 2.5 on a 2 second clip waits for 5 seconds of played
            // time. The number has an effect only when hasExitTime is true.
            if (!t["exitTime"].is_number() || t["exitTime"].get<float>() < 0)
                return Fail(error, where + "exitTime is a number, 0 or more");
            tr.ExitTime = t["exitTime"].get<float>();
        }
        tr.CanTransitionToSelf = t.value("canTransitionToSelf", false);
        if (t.contains("conditions")) {
            if (!t["conditions"].is_array()) return Fail(error, where + "\"conditions\" is a list");
            for (const Json& c : t["conditions"]) {
                if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string())
                    return Fail(error, where + "a condition is { \"parameter\": name, \"value\": bool }");
                AnimatorCondition cond;
                cond.Parameter = c["parameter"].get<std::string>();
                const AnimatorParameter* p = ac.FindParameter(cond.Parameter);
                if (!p) return Fail(error, where + "no parameter \"" + cond.Parameter + "\"");
                if (c.contains("value")) {
                    if (!c["value"].is_boolean()) return Fail(error, where + "a condition's value is true or false");
                    cond.Value = c["value"].get<bool>();
                    // Firing a transition clears its triggers, and a condition on the unset value
                    // would hold nearly all the time.
                    if (p->Type == AnimatorParameterType::Trigger && !cond.Value)
                        return Fail(error, where + "a trigger condition cannot wait for an unset trigger");
                }
                tr.Conditions.push_back(std::move(cond));
            }
        }
        // With neither, the transition would fire on every frame.
        if (tr.Conditions.empty() && !tr.HasExitTime)
            return Fail(error, where + "needs conditions or an exit time");
        ac.Transitions.push_back(std::move(tr));
    }
    return true;
}

// Built on first use and kept until the program ends, so Load and ClearCache work on the same
// entries.
CachedResource<AnimatorController>& Cache() {
    static CachedResource<AnimatorController> cache("animator controller");
    return cache;
}

}  // namespace

std::optional<AnimatorController> AnimatorController::FromJson(const Json& json, std::string* error) {
    if (!json.is_object()) {
        Fail(error, "an animator controller is a JSON object");
        return std::nullopt;
    }
    AnimatorController ac;
    ac.Name = json.value("name", std::string());
    if (json.contains("parameters") && !ReadParameters(json["parameters"], ac, error)) return std::nullopt;
    if (!json.contains("states") || !ReadStates(json["states"], ac, error)) {
        // Only a missing key is reported here; when ReadStates failed, it has already written a
        // more exact message that must not be replaced.
        if (!json.contains("states")) Fail(error, "needs \"states\"");
        return std::nullopt;
    }
    if (json.contains("transitions") && !ReadTransitions(json["transitions"], ac, error)) return std::nullopt;
    ac.DefaultState = json.value("defaultState", ac.States.front().Name);
    // Also catches a misspelt name in the file, which would otherwise leave an enabled animator
    // playing nothing.
    if (ac.FindState(ac.DefaultState) < 0) {
        Fail(error, "no default state \"" + ac.DefaultState + "\"");
        return std::nullopt;
    }
    return ac;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& resourcePath) {
    return Cache().Load(resourcePath);
}

void AnimatorController::ClearCache() { Cache().Clear(); }

// A linear search for an exact, case-sensitive match. The index stays valid as long as States is
// not changed, and the Animator keeps it as its current state.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into Parameters, so it must not be kept across a change to that list.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (auto& p : Parameters)
        if (p.Name == name) return &p;
    return nullptr;
}

}  // namespace engine
