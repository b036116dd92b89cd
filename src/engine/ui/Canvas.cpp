/*
 * Sizes canvases, decides which canvas scales and sorts a node, and walks the node tree to draw
 * its graphics. Two ancestors matter: the outermost enabled canvas sets mode, scale and screen
 * mapping, while a sorting root starts a walk of its own and ends the walk of the canvas above.
 * ForEachGraphic runs Layout first, then takes the matrices, then carries alpha, raycast and clip
 * state down the branch. Populate turns each visit into a draw context for the render queue.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Node.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

namespace {

// Takes all four corners because the matrix may rotate: a unit square turned 45 degrees needs a
// box about 1.41 wide. A rotated mask therefore clips to its upright bounding box.
Rect BoxOf(const Affine2& m, const Rect& r) {
    Vec2 c[4];
    m.ApplyCorners(r, c);
    Rect out{c[0].x, c[0].y, c[0].x, c[0].y};
    for (int i = 1; i < 4; ++i) out = out.Union({c[i].x, c[i].y, c[i].x, c[i].y});
    return out;
}

// Rectangles that do not meet give a size of zero, not a negative one: 0..10 with 20..30 becomes
// 20..20.
Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax)};
    if (r.xMax < r.xMin) r.xMax = r.xMin;
    if (r.yMax < r.yMin) r.yMax = r.yMin;
    return r;
}

// World -> screen pixels of a camera (bottom-left origin).
Affine2 CameraToScreen(const Camera& cam) {
    const Rect v = cam.WorldRect();
    const Vec2 px = cam.PixelSize();
    // An empty view would mean dividing by zero. Otherwise, a view from -8 to 8 on 1600 pixels has
    // a scale of 100 and an offset of 800, so world x 0 lands on pixel 800.
    if (v.Width() <= 0 || v.Height() <= 0) return {};
    const float sx = px.x / v.Width(), sy = px.y / v.Height();
    return {sx, 0, 0, sy, -v.xMin * sx, -v.yMin * sy};
}

}  // namespace

// The list is built on first use, so it does not depend on the order of static initialisation. It
// does not own the canvases.
std::vector<Canvas*>& Canvas::Registry() {
    static std::vector<Canvas*> all;
    return all;
}

void Canvas::Awake() {
    if (!GetNode().GetComponent<RectTransform>()) GetNode().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    RegisterOverlay();
    RegisterRenderable();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
    UnregisterOverlay();
    UnregisterRenderable();
}

// Covers destruction without OnDisable, which would leave a dangling pointer in the list.
Canvas::~Canvas() { std::erase(Registry(), this); }

// A nested canvas takes the scale of the outermost one, so a scaler on the nested node has no
// effect unless that canvas is itself the root.
float Canvas::ScaleFactor() const {
    if (_mode == RenderMode::WorldSpace) return 1;
    const Canvas* root = NodePtr() ? RootCanvasOf(GetNode()) : this;
    if (root && root != this) return root->ScaleFactor();
    if (auto* scaler = GetNode().GetComponent<CanvasScaler>()) return scaler->ScaleFor(Screen::Size());
    return 1;
}

Vec2 Canvas::Size() const {
    auto* rt = GetNode().GetComponent<RectTransform>();
    return rt ? rt->Size() : Vec2{};
}

// Without its own sorting, a canvas below an enabled canvas is drawn as part of that one.
bool Canvas::IsSortingRoot() const {
    if (_overrideSorting) return true;
    for (const Node* n = GetNode().Parent(); n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

// Keeps overwriting `found` on the way up, so the outermost enabled canvas wins; null when there
// is none.
Canvas* Canvas::RootCanvasOf(const Node& node) {
    Canvas* found = nullptr;
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled()) found = c;
    return found;
}

// Returns the nearest match instead, passing over nested canvases that do not sort for themselves.
Canvas* Canvas::SortingCanvasOf(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled() && c->IsSortingRoot()) return c;
    return nullptr;
}

// Hands over to the root canvas, so asking a nested canvas lays out the whole tree.
void Canvas::Layout() {
    Canvas* root = RootCanvasOf(GetNode());
    if (root && root != this) {
        root->Layout();
        return;
    }
    auto* rt = GetNode().GetComponent<RectTransform>();
    if (!rt) return;
    if (_mode == RenderMode::ScreenSpaceOverlay) {
        const float scale = ScaleFactor();
        const Vec2 screen = Screen::Size();
        // A 1920x1080 screen at scale 2 gives a canvas of 960x540 units. The anchors are first
        // brought to one point so that SizeDelta is the full size and not an addition to a
        // stretched one.
        const Vec2 size{screen.x / scale, screen.y / scale};
        if (rt->AnchorMin() != rt->AnchorMax()) rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        if (rt->SizeDelta() != size) rt->SetSizeDelta(size);
    }
    GetNode().VisitSubtree([](Node& n) {
        if (auto* r = n.GetComponent<RectTransform>()) r->Sync();
    });
}

// Canvas box (its node's space) -> screen pixels.
Affine2 Canvas::ScreenRoot() const {
    const Canvas* root = RootCanvasOf(GetNode());
    if (!root) root = this;
    const Node& rn = root->GetNode();
    if (root->_mode == RenderMode::WorldSpace) {
        const Camera* cam = Camera::Main();
        return cam ? CameraToScreen(*cam) : Affine2{};
    }
    auto* rt = rn.GetComponent<RectTransform>();
    const Rect box = rt ? rt->LocalRect() : Rect{};
    // Read the product from right to left: world space goes into the root's own space, then is
    // scaled and shifted so that the box's lower left corner is pixel 0,0. A box from -480 to 480
    // at scale 2 covers pixels 0 to 1920.
    const float s = root->ScaleFactor();
    // The root's own transform is ignored in screen space: the box is the screen.
    return Affine2{s, 0, 0, s, -box.xMin * s, -box.yMin * s} * rn.WorldMatrix().Inverse();
}

// A world-space canvas draws in world units and the others in screen pixels, so the pass matrix
// can differ from the screen matrix.
Affine2 Canvas::PassRoot() const {
    const Canvas* root = RootCanvasOf(GetNode());
    if (!root) root = this;
    if (root->_mode == RenderMode::WorldSpace) return {};  // world matrices are the pass already
    return ScreenRoot();
}

Affine2 Canvas::LocalToScreen(const Node& node) const { return ScreenRoot() * node.WorldMatrix(); }

// Visits depth first, a node's graphics before its children and children in index order. Layout
// has to come first, because the matrices below are taken from the transforms it updates.
void Canvas::ForEachGraphic(const std::function<void(const Visit&)>& fn) {
    Layout();
    const Affine2 screenRoot = ScreenRoot();
    const Affine2 passRoot = PassRoot();
    struct Frame {
        float Alpha;
        bool Raycast;
        bool Clip;
        Rect ScreenClip, PassClip;
    };
    // The frame is passed by value, so what a node changes reaches its children but not its
    // siblings.
    std::function<void(Node&, Frame)> walk = [&](Node& node, Frame f) {
        if (!node.ActiveInHierarchy()) return;
        // An inner sorting root is left to its own walk; going on here would visit its graphics
        // twice.
        if (&node != NodePtr())
            if (auto* c = node.GetComponent<Canvas>(); c && c->Enabled() && c->IsSortingRoot()) return;
        for (auto* g : node.GetComponents<AlphaGroup>()) {
            if (!g->Enabled()) continue;
            // Drops the alpha and raycast state from above, but not the clip: masks still apply.
            if (g->IgnoreParentGroups()) {
                f.Alpha = 1;
                f.Raycast = true;
            }
            f.Alpha *= g->Alpha();
            f.Raycast = f.Raycast && g->BlocksRaycasts();
        }
        const Affine2 toScreen = screenRoot * node.WorldMatrix();
        const Affine2 toPass = passRoot * node.WorldMatrix();
        for (auto& comp : node.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(comp.get());
            if (!graphic || !graphic->Enabled() || graphic->IsDestroyPending()) continue;
            fn({graphic, toScreen, toPass, f.Alpha, f.Clip, f.ScreenClip, f.PassClip, f.Raycast});
        }
        // Handled after the node's own graphics, so a mask clips its descendants and not itself.
        if (auto* mask = node.GetComponent<RectMask>(); mask && mask->Enabled())
            if (auto* rt = node.GetComponent<RectTransform>()) {
                const Rect local = rt->LocalRect();
                const Rect sc = BoxOf(toScreen, local), pc = BoxOf(toPass, local);
                f.ScreenClip = f.Clip ? Intersect(f.ScreenClip, sc) : sc;
                f.PassClip = f.Clip ? Intersect(f.PassClip, pc) : pc;
                f.Clip = true;
            }
        for (size_t i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i), f);
    };
    // A nested sorting root starts with the groups and masks above it.
    Frame start{1, true, false, {}, {}};
    if (Node* parent = GetNode().Parent()) {
        // Asks the parent because the walk applies this node's own groups; starting from this node
        // would count them twice.
        start.Alpha = AlphaGroup::EffectiveAlpha(*parent);
        start.Raycast = AlphaGroup::AllowsRaycasts(*parent);
    }
    walk(GetNode(), start);
}

void Canvas::Populate(RenderQueue& queue, float passPixelsPerUnit) {
    // One counter is shared by address with every element, so its value carries over from one to
    // the next.
    int subOrder = 0;
    ForEachGraphic([&](const Visit& v) {
        // Skipped for drawing only; ForEachGraphic still reports fully transparent graphics to
        // other callers.
        if (v.Alpha <= 0) return;
        UiDrawContext ctx;
        ctx.Queue = &queue;
        ctx.ToPass = v.ToPass;
        ctx.Alpha = v.Alpha;
        ctx.Clip = v.Clip;
        ctx.ClipRect = v.PassClipRect;
        // The determinant is the area scale and its root the length scale: scales of 1 and 4 give
        // 2, and rotation changes nothing. The absolute value allows for mirrored nodes.
        const float det = std::fabs(v.ToPass.a * v.ToPass.d - v.ToPass.b * v.ToPass.c);
        ctx.PixelScale = std::sqrt(det) * passPixelsPerUnit;
        ctx.SortingOrder = _sortingOrder;
        ctx.Sequence = Sequence();
        ctx.SubOrder = &subOrder;
        ctx.Layer = v.Element->GetNode().Layer();
        v.Element->Populate(ctx);
    });
}

// The order matters: IsActiveAndEnabled comes before RootCanvasOf, which returns null when no
// canvas is enabled. An overlay canvas nested in a world-space root does not count as overlay.
bool Canvas::OverlayVisible() const {
    return _mode == RenderMode::ScreenSpaceOverlay && IsActiveAndEnabled() && IsSortingRoot() &&
           RootCanvasOf(GetNode())->_mode == RenderMode::ScreenSpaceOverlay;
}

// The overlay pass is already in pixels, hence 1 pixel per unit.
void Canvas::CollectOverlayDraws(RenderQueue& queue) { Populate(queue, 1); }

void Canvas::CollectDraws(RenderQueue& queue) {
    if (_mode != RenderMode::WorldSpace || !IsSortingRoot()) return;
    Populate(queue, queue.View().PixelsPerUnit);
}

}  // namespace engine
