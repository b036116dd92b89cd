#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {
template <class T> class ClassBuilder;
}

// Keeps a bottom control of a screen clear of the banner strip: its anchored y is the one
// it was laid out with plus the strip's height (BannerSpace) in its canvas's units, so it
// sits where it was laid out when no banner shows and just above the strip when one does.
// Moves that others make to the control (tweens) are kept: only the banner's share changes.
class AboveBanner : public engine::ComponentT<AboveBanner> {
public:
    // The lift now applied, in canvas units.
    float Lift() const { return _lift; }

    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(engine::ClassBuilder<AboveBanner>& c);

private:
    void Apply(float lift);

    float _lift = 0;  // what was added to the anchored y; taken away before the next lift
};
