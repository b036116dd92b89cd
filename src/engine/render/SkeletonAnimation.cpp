/*
 * Plays skeletal animations on a node and turns the resulting pose into draw commands. Each update
 * advances the track times, rebuilds the pose from the setup bones with the tracks applied in
 * index order, and only then fires completion callbacks. Drawing reads that pose later, emitting
 * at most one textured or material quad per slot. The skeleton is created on first need from the
 * data asset, and tracks point into that same asset, so replacing the data drops both together.
 */
#include "engine/render/SkeletonAnimation.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/render/RenderQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// One loader shared by all components. The function-local static is built on first use, so
// SetSpriteLoader works even during static initialization of other code.
SkeletonAnimation::SpriteLoader& Loader() {
    static SkeletonAnimation::SpriteLoader loader = [](const std::string& path) {
        return TextureCache::LoadSprite(path);
    };
    return loader;
}
}  // namespace

void SkeletonAnimation::SetSpriteLoader(SpriteLoader loader) { Loader() = std::move(loader); }

// Everything tied to the old data goes first: tracks hold raw pointers to its animations, and slot
// materials are keyed by its slot indices. The sprite cache is keyed by path, so it stays.
void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    SkeletonDataAsset = std::move(data);
    _skeleton.reset();
    _tracks.clear();
    _slotMaterials.clear();
    EnsureSkeleton();
    if (_skeleton && !InitialAnimation.empty()) SetAnimation(0, InitialAnimation, Loop);
}

// Creates the skeleton once. Public setters call this first, so they work before Awake; without
// data it does nothing and callers must still test _skeleton.
void SkeletonAnimation::EnsureSkeleton() {
    if (_skeleton || !SkeletonDataAsset) return;
    _skeleton.emplace(SkeletonDataAsset);
    if (!InitialSkin.empty()) _skeleton->SetSkin(InitialSkin);
    _skeleton->SetSlotsToSetupPose();
    _skeleton->UpdateWorldTransform();
}

void SkeletonAnimation::Awake() {
    EnsureSkeleton();
    // An animation already set on track 0 before Awake is kept rather than restarted with the
    // initial one.
    if (_skeleton && !InitialAnimation.empty() && CurrentAnimationName(0).empty())
        SetAnimation(0, InitialAnimation, Loop);
}

void SkeletonAnimation::OnEnable() { RegisterRenderable(); }
void SkeletonAnimation::OnDisable() { UnregisterRenderable(); }

const Skin* SkeletonAnimation::FindSkin(const std::string& name) const {
    return SkeletonDataAsset ? SkeletonDataAsset->FindSkin(name) : nullptr;
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    EnsureSkeleton();
    return _skeleton && _skeleton->SetSkin(name);
}

void SkeletonAnimation::SetSkin(const Skin* skin) {
    EnsureSkeleton();
    if (_skeleton) _skeleton->SetSkin(skin);
}

void SkeletonAnimation::SetSlotsToSetupPose() {
    if (!_skeleton) return;
    _skeleton->SetSlotsToSetupPose();
    // Keys of the animations playing still hold for the slots they drive.
    Pose();
}

// Restarts the track from time 0, even for the animation already playing. An unknown name returns
// false and leaves the current one running. Skipped track numbers become empty tracks, which Pose
// and Advance pass over.
bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop, CompleteFn onComplete) {
    EnsureSkeleton();
    if (!_skeleton || track < 0) return false;
    const SkeletonAnimationData* anim = SkeletonDataAsset->FindAnimation(name);
    if (!anim) return false;
    if (static_cast<int>(_tracks.size()) <= track) _tracks.resize(track + 1);
    Track& t = _tracks[track];
    t.Animation = anim;
    t.Name = name;
    t.Loop = loop;
    t.Time = 0;
    t.Complete = false;
    t.OnComplete = std::move(onComplete);
    // A new serial for each start lets Advance tell this run from an earlier one on the same
    // track, even when the name is equal.
    t.Serial = _nextSerial++;
    // Posing at once makes bone queries and drawing show the first frame without waiting for the
    // next update.
    Pose();
    return true;
}

// The bones keep their last pose until the next Pose call. The other tracks keep their indices.
void SkeletonAnimation::ClearTrack(int track) {
    if (track >= 0 && track < static_cast<int>(_tracks.size())) _tracks[track] = Track{};
}

void SkeletonAnimation::ClearTracks() { _tracks.clear(); }

const std::string& SkeletonAnimation::CurrentAnimationName(int track) const {
    static const std::string none;
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return none;
    return _tracks[track].Name;
}

bool SkeletonAnimation::IsTrackComplete(int track) const {
    return track >= 0 && track < static_cast<int>(_tracks.size()) && _tracks[track].Complete;
}

float SkeletonAnimation::TrackTime(int track) const {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return 0;
    return static_cast<float>(_tracks[track].Time);
}

// Bones restart from setup each time, so a bone no track drives returns to rest. Slots are not
// reset here: an attachment or tint set by hand or by an earlier animation stays until something
// changes it.
void SkeletonAnimation::Pose() {
    if (!_skeleton) return;
    _skeleton->SetBonesToSetupPose();
    for (const Track& t : _tracks) {
        if (!t.Animation) continue;
        const double d = t.Animation->Duration;
        float local = 0;
        // With a duration of 2 and a time of 5, a looping track samples at 1 and a non-looping one
        // holds its end at 2. A zero duration samples at 0, which also avoids fmod by zero.
        if (d > 0) local = static_cast<float>(t.Loop ? std::fmod(t.Time, d) : std::min(t.Time, d));
        t.Animation->Apply(*_skeleton, local);
    }
    _skeleton->UpdateWorldTransform();
}

void SkeletonAnimation::Advance(float dt) {
    if (!_skeleton) return;
    struct Done { int Track; uint64_t Serial; std::string Name; int Count; };
    std::vector<Done> done;
    // Track time is a double that keeps growing across loops, so small steps are not lost. A
    // negative step leaves the times unchanged.
    const double step = static_cast<double>(dt) * TimeScale;
    for (size_t i = 0; i < _tracks.size(); ++i) {
        Track& t = _tracks[i];
        if (!t.Animation || step < 0) continue;
        const double before = t.Time;
        t.Time += step;
        const double d = t.Animation->Duration;
        if (t.Loop) {
            if (d > 0) {
                // Counts the loop ends crossed in this step: with a duration of 1, going from 1.9
                // to 4.1 gives 4 - 1 = 3.
                const int loops = static_cast<int>(std::floor(t.Time / d) - std::floor(before / d));
                if (loops > 0) done.push_back({static_cast<int>(i), t.Serial, t.Name, loops});
            }
        } else if (!t.Complete && t.Time >= d) {
            // Set once per start, so completion is reported once although time keeps growing past
            // the end.
            t.Complete = true;
            done.push_back({static_cast<int>(i), t.Serial, t.Name, 1});
        }
    }
    Pose();
    // Callbacks last: they may set new animations, clear tracks or destroy the node.
    Ref<SkeletonAnimation> self(this);
    for (const Done& d : done) {
        // At most four calls per track and step, so a long frame over a very short loop cannot
        // cause a flood of callbacks.
        for (int n = 0; n < std::min(d.Count, 4); ++n) {
            if (!self) return;
            // If a callback restarted or removed this track, its remaining completions are
            // dropped.
            if (d.Track >= static_cast<int>(_tracks.size()) || _tracks[d.Track].Serial != d.Serial) break;
            // The function is copied before the call, because the callback may replace the track
            // that owns it while it is still running.
            if (auto fn = _tracks[d.Track].OnComplete) fn(d.Track, d.Name);
            if (!self) return;
            if (auto fn = OnComplete) fn(d.Track, d.Name);
        }
    }
}

void SkeletonAnimation::Update() {
    const auto& clock = World::Get().Clock();
    Advance(UseUnscaledTime ? clock.RealDeltaTime : clock.DeltaTime);
}

std::optional<Vec3> SkeletonAnimation::BoneWorldPosition(const std::string& bone) const {
    if (!_skeleton || !NodePtr()) return std::nullopt;
    auto p = _skeleton->BonePosition(bone);
    if (!p) return std::nullopt;
    const Vec2 w = GetNode().TransformPoint(*p);
    return Vec3{w.x, w.y, GetNode().Position().z};
}

std::optional<float> SkeletonAnimation::BoneWorldRotation(const std::string& bone) const {
    if (!_skeleton || !NodePtr()) return std::nullopt;
    const int index = _skeleton->Data().FindBone(bone);
    if (index < 0) return std::nullopt;
    // Goes through the full matrices instead of adding angles, so mirroring or uneven scale on the
    // node is included.
    const Affine2 m = GetNode().WorldMatrix() * _skeleton->Bones()[index].World;
    return std::atan2(m.b, m.a) * RAD_TO_DEG;
}

// A null material removes the override, and the slot falls back to the component's own material.
bool SkeletonAnimation::SetSlotMaterial(const std::string& slot, std::shared_ptr<const Material> material) {
    if (!SkeletonDataAsset) return false;
    const int index = SkeletonDataAsset->FindSlot(slot);
    if (index < 0) return false;
    if (material) _slotMaterials[index] = std::move(material);
    else _slotMaterials.erase(index);
    return true;
}

// Results are cached per component, so a loader installed later serves only paths not asked for
// yet.
SpritePtr SkeletonAnimation::SpriteFor(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = _sprites.find(path);
    if (it != _sprites.end()) return it->second;
    SpritePtr sprite = Loader() ? Loader()(path) : nullptr;
    _sprites[path] = sprite;  // a missing sprite is looked up (and reported by the loader) once
    return sprite;
}

void SkeletonAnimation::CollectDraws(RenderQueue& queue) {
    if (!_skeleton || Tint.a <= 0) return;
    const Node& node = GetNode();
    const Affine2& model = node.WorldMatrix();
    const auto& slots = _skeleton->Slots();
    const auto& data = _skeleton->Data();
    for (size_t i = 0; i < slots.size(); ++i) {
        const SkeletonAttachment* a = _skeleton->AttachmentOf(static_cast<int>(i));
        if (!a) continue;
        const Color slotTint = slots[i].Tint;
        const Color tint{Tint.r * slotTint.r, Tint.g * slotTint.g, Tint.b * slotTint.b, Tint.a * slotTint.a};
        if (tint.a <= 0) continue;
        const Material* mat = nullptr;
        if (auto it = _slotMaterials.find(static_cast<int>(i)); it != _slotMaterials.end()) mat = it->second.get();
        else mat = _material.get();
        SpritePtr sprite = SpriteFor(a->SpritePath);
        if (!sprite && !mat) continue;  // nothing to show: no picture and no material
        Vec2 size = a->Size;
        // An attachment without a usable size takes the sprite's. One drawn by material alone has
        // no such fallback and is skipped below.
        if ((size.x <= 0 || size.y <= 0) && sprite) size = sprite->WorldSize();
        if (size.x <= 0 || size.y <= 0) continue;
        // Applied right to left: the attachment's offset within the bone, the bone within the
        // model, then the node within the world.
        const Affine2 m = model * _skeleton->Bones()[data.Slots[i].Bone].World *
                          Affine2::Compose(a->Offset, a->Rotation, a->Scale);
        DrawCommand cmd;
        cmd.Tex = sprite && sprite->Tex ? sprite->Tex.get() : nullptr;
        cmd.Mat = mat;
        // A material gets the full 0 to 1 range across the quad; only a plain sprite uses its own
        // texture rectangle.
        cmd.Uv = mat || !sprite ? Rect{0, 0, 1, 1} : sprite->Uv();
        const float hx = size.x * 0.5f, hy = size.y * 0.5f;
        // Corners run counter-clockwise from the bottom left with y up, matching the order of the
        // matrix-transformed quad around its centre.
        cmd.Corners[0] = m.Apply({-hx, -hy});
        cmd.Corners[1] = m.Apply({hx, -hy});
        cmd.Corners[2] = m.Apply({hx, hy});
        cmd.Corners[3] = m.Apply({-hx, hy});
        cmd.Tint = tint;
        cmd.SortingOrder = SortingOrder;
        cmd.Sequence = Sequence();
        // All slots share SortingOrder and Sequence, so the slot index is what carries their order
        // within this skeleton.
        cmd.SubOrder = static_cast<int>(i);
        cmd.Layer = node.Layer();
        queue.Submit(cmd);
    }
}

}  // namespace engine
