#pragma once
#include "engine/scene/Component.h"

namespace engine {

class Node;

// Alpha and input switches for a whole branch of the interface: Alpha multiplies every
// graphic below; BlocksRaycasts false takes the branch out of the hit test; Interactable
// false disables the buttons below. IgnoreParentGroups stops the effect of groups above.
class AlphaGroup : public ComponentT<AlphaGroup> {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    // The combined effect of the enabled groups on `node` and above it.
    static float EffectiveAlpha(const Node& node);
    static bool AllowsRaycasts(const Node& node);
    static bool AllowsInteraction(const Node& node);

    template <class B> static void Describe(B& c) {
        c.Field("Alpha", &AlphaGroup::_alpha)
            .Field("BlocksRaycasts", &AlphaGroup::_blocksRaycasts)
            .Field("Interactable", &AlphaGroup::_interactable)
            .Field("IgnoreParentGroups", &AlphaGroup::_ignoreParentGroups);
    }

private:
    float _alpha = 1;
    bool _blocksRaycasts = true;
    bool _interactable = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
