#pragma once
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"

namespace engine {

// A method call written in a template: on `Target` (a node of the same template), the
// registered `Method` of the component class `Component` (or of any component of the node
// when empty), with an optional text argument.
struct ButtonCall {
    Ref<Node> Target;
    std::string Component;
    std::string Method;
    std::string Argument;

    // Runs the call; false (logged) when the target is gone or has no such method.
    bool Invoke() const;

    template <class B> static void Describe(B& c) {
        c.Field("Target", &ButtonCall::Target)
            .Field("Component", &ButtonCall::Component)
            .Field("Method", &ButtonCall::Method)
            .Field("Argument", &ButtonCall::Argument);
    }
};

}  // namespace engine
