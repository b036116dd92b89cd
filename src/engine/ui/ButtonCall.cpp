/*
 * Carries out a template's method call by name through the Registry, logging a warning when it
 * cannot be made.
 */
#include "engine/ui/ButtonCall.h"

#include <spdlog/spdlog.h>

#include "engine/content/Registry.h"

namespace engine {

bool ButtonCall::Invoke() const {
    Node* node = Target.Get();
    if (!node) {
        spdlog::warn("Button call '{}': the target is gone", Method);
        return false;
    }
    // With no class named, one or more components answering counts as success.
    const bool ok = Component.empty() ? Registry::InvokeOnNode(*node, Method, Argument) > 0
                                      : Registry::Invoke(*node, Component, Method, Argument);
    if (!ok) spdlog::warn("Button call: '{}' has no method {}.{}", node->Name(), Component, Method);
    return ok;
}

}  // namespace engine
