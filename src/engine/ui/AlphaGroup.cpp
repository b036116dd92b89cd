/*
 * Combines the enabled alpha groups on a node and its ancestors. The three queries share one
 * upward walk and differ in how they fold: alphas multiply, so 0.5 under 0.5 gives 0.25, while a
 * single false switch decides the answer.
 */
#include "engine/ui/AlphaGroup.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
template <class Fn>
void ForGroupsAbove(const Node& node, Fn&& fn) {
    for (const Node* n = &node; n; n = n->Parent()) {
        bool stop = false;
        for (auto* g : n->GetComponents<AlphaGroup>()) {
            if (!g->Enabled()) continue;
            fn(*g);
            stop = stop || g->IgnoreParentGroups();
        }
        // Checked after the inner loop, so every enabled group on the stopping node still counts.
        if (stop) return;
    }
}
}  // namespace

float AlphaGroup::EffectiveAlpha(const Node& node) {
    float a = 1;
    ForGroupsAbove(node, [&](const AlphaGroup& g) { a *= g.Alpha(); });
    return a;
}

bool AlphaGroup::AllowsRaycasts(const Node& node) {
    bool ok = true;
    ForGroupsAbove(node, [&](const AlphaGroup& g) { ok = ok && g.BlocksRaycasts(); });
    return ok;
}

bool AlphaGroup::AllowsInteraction(const Node& node) {
    bool ok = true;
    ForGroupsAbove(node, [&](const AlphaGroup& g) { ok = ok && g.Interactable(); });
    return ok;
}

}  // namespace engine
