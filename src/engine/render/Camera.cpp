/*
 * Keeps a program-wide list of enabled cameras and converts points between screen, viewport and
 * world space. Conversions between screen and world pass through viewport space: PixelSize scales
 * the screen side, WorldRect the world side. OnEnable and OnDisable maintain the list, which
 * AllCameras and Main filter again by active state and order by CreationKey.
 */
#include "engine/render/Camera.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "engine/input/Screen.h"
#include "engine/render/InsertionSort.h"
#include "engine/scene/Node.h"

namespace engine {

std::vector<Camera*>& Camera::Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Erasing an absent pointer does nothing, so this also suits a camera that was already disabled.
Camera::~Camera() { std::erase(Registry(), this); }

void Camera::OnEnable() {
    auto& list = Registry();
    // The search keeps a camera listed once even if it is enabled twice in a row.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(Registry(), this); }

void Camera::SetTargetTexture(RenderTarget* target, Vec2 pixelSize) {
    _target = target;
    // Zero size is the mark for following the canvas, so dropping the target must also drop its
    // size.
    if (!target) { _pixelSize = {}; return; }
    SetPixelSize(pixelSize);
}

Vec2 Camera::PixelSize() const {
    if (_pixelSize.x > 0 && _pixelSize.y > 0) return _pixelSize;
    return Screen::Size();
}

void Camera::SetPixelSize(Vec2 size) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too; the
    // earlier size then stays in force.
    if (!(size.x > 0 && size.y > 0)) {
        spdlog::warn("Camera::SetPixelSize({}, {}) refused: sizes must be positive", size.x, size.y);
        return;
    }
    _pixelSize = size;
}

float Camera::Aspect() const {
    const Vec2 s = PixelSize();
    return s.x / s.y;
}

Vec3 Camera::Position() const { return NodePtr() ? GetNode().Position() : Vec3{}; }

Rect Camera::WorldRect() const {
    const Vec3 p = Position();
    // With OrthographicSize 5 and a 200 x 100 viewport, Aspect is 2, so a camera at the origin
    // sees x from -10 to 10 and y from -5 to 5.
    const float halfH = OrthographicSize, halfW = OrthographicSize * Aspect();
    return {p.x - halfW, p.y - halfH, p.x + halfW, p.y + halfH};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Rect r = WorldRect();
    // In that same view, viewport (0.75, 0.5) lands on world (5, 0). Inputs outside 0 to 1 are not
    // clamped and give points beyond the view.
    return {r.xMin + v.x * r.Width(), r.yMin + v.y * r.Height(), Position().z + v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    const Rect r = WorldRect();
    const float wd = r.Width(), ht = r.Height();
    // A zero-size view maps everything to its centre rather than dividing by zero.
    return {wd != 0 ? (w.x - r.xMin) / wd : 0.5f, ht != 0 ? (w.y - r.yMin) / ht : 0.5f, w.z - Position().z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    const Vec2 px = PixelSize();
    return {s.x / px.x, s.y / px.y, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    const Vec2 px = PixelSize();
    return {v.x * px.x, v.y * px.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

namespace {
// Creation order; sequence 0 means "not numbered yet": such a camera is the newest.
uint64_t CreationKey(const Camera* c) { return c->Sequence() ? c->Sequence() : std::numeric_limits<uint64_t>::max(); }
}  // namespace

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    AllCameras(out);
    return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Registry())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    // Stable, in place: there are only a few cameras, and std::stable_sort would take a
    // buffer from the heap every frame.
    InsertionSort(out, [](const Camera* a, const Camera* b) { return CreationKey(a) < CreationKey(b); });
}

Camera* Camera::Main() {
    // The first created of the tagged cameras, else of all, without building the list.
    Camera *tagged = nullptr, *first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->IsActiveAndEnabled()) continue;
        // The strict comparison leaves the camera registered earlier in place when keys tie,
        // matching the stable sort in AllCameras.
        if (!first || CreationKey(c) < CreationKey(first)) first = c;
        if (c->GetNode().CompareTag("MainCamera") && (!tagged || CreationKey(c) < CreationKey(tagged))) tagged = c;
    }
    return tagged ? tagged : first;
}

}  // namespace engine
