#include "ui/AboveBanner.h"

#include <cmath>

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/BannerSpace.h"

void AboveBanner::Describe(engine::ClassBuilder<AboveBanner>&) {}

void AboveBanner::LateUpdate() {
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(GetNode());
    Apply(canvas ? BannerSpace::InCanvasUnits(*canvas) : 0);
}

// A hidden control gives its lift back, so it is laid out afresh when it shows again.
void AboveBanner::OnDisable() { Apply(0); }

void AboveBanner::Apply(float lift) {
    if (std::fabs(lift - _lift) < 0.01f) return;
    auto* rect = GetNode().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vec2 at = rect->AnchoredPosition();
    rect->SetAnchoredPosition({at.x, at.y - _lift + lift});
    _lift = lift;
}
