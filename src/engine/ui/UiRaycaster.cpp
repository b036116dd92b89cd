/*
 * Finds the graphics under a screen point, topmost first. GraphicsAt sorts the active sorting-root
 * canvases from front to back, tests the graphics of each one and appends the hits; RaycastAll
 * repackages that list as nodes for the input system.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiRaycaster& UiRaycaster::Instance() {
    static UiRaycaster instance;
    return instance;
}

std::vector<Graphic*> UiRaycaster::GraphicsAt(Vec2 screen) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::All())
        if (c->IsActiveAndEnabled() && c->IsSortingRoot()) canvases.push_back(c);
    // The mode is read from the root canvas, so a nested canvas that sorts on its own counts as
    // screen or world space together with its root.
    auto isScreen = [](Canvas* c) {
        Canvas* root = Canvas::RootCanvasOf(c->GetNode());
        return (root ? root : c)->Mode() == Canvas::RenderMode::ScreenSpaceOverlay;
    };
    // Topmost first.
    std::stable_sort(canvases.begin(), canvases.end(), [&](Canvas* a, Canvas* b) {
        const bool sa = isScreen(a), sb = isScreen(b);
        // Mode outranks order: a screen canvas with order 0 comes before a world-space one with
        // order 10. Sequence only breaks ties, the higher one in front.
        if (sa != sb) return sa;
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() > b->SortingOrder();
        return a->Sequence() > b->Sequence();
    });
    std::vector<Graphic*> out;
    for (Canvas* canvas : canvases) {
        std::vector<Graphic*> hits;
        canvas->ForEachGraphic([&](const Canvas::Visit& v) {
            if (!v.Raycastable || !v.Element->RaycastTarget()) return;
            if (v.Clip && !v.ClipRect.Contains(screen)) return;
            auto* rt = v.Element->GetRectTransform();
            if (!rt) return;
            // The point is taken into the graphic's own space, so rotated and scaled boxes are
            // tested exactly. The clip above is compared in screen space.
            const Vec2 local = v.ToScreen.Inverse().Apply(screen);
            if (rt->LocalRect().Contains(local)) hits.push_back(v.Element);
        });
        // Visits A, B, C are appended as C, B, A, since what is drawn later lies on top.
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    return out;
}

std::vector<UiHit> UiRaycaster::RaycastAll(Vec2 screen) {
    std::vector<UiHit> out;
    for (Graphic* g : GraphicsAt(screen)) out.push_back({&g->GetNode(), true});
    return out;
}

}  // namespace engine
