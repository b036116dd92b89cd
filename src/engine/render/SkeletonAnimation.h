#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/IRenderable.h"
#include "engine/render/Skeleton.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;

// A skeletal model on a node: poses its Skeleton with animations on numbered tracks
// (track 0 the body, higher tracks overlay it: the bones and slots they key win) and
// draws its slots in order. Steps on game time in Update.
class SkeletonAnimation : public ComponentT<SkeletonAnimation>, public IRenderable {
public:
    const char* ClassName() const override { return "SkeletonAnimation"; }

    using CompleteFn = std::function<void(int track, const std::string& animation)>;

    // Set up from a template: data, starting skin and a looping starting animation on track 0.
    std::shared_ptr<const SkeletonData> SkeletonDataAsset;
    std::string InitialSkin;       // "" keeps the default skin
    std::string InitialAnimation;  // "" plays nothing
    bool Loop = true;
    float TimeScale = 1;
    int SortingOrder = 0;
    Color Tint = Color::White();   // multiplies every slot, alpha included
    bool UseUnscaledTime = false;

    // Replaces the model (a fresh skeleton in its setup pose; tracks cleared).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    Skeleton* GetSkeleton() { return _skeleton ? &*_skeleton : nullptr; }
    const Skeleton* GetSkeleton() const { return _skeleton ? &*_skeleton : nullptr; }
    const SkeletonData* Data() const { return SkeletonDataAsset.get(); }

    // Skins: by name (false, logged once, when missing) or a composed one; then usually
    // SetSlotsToSetupPose so every slot shows its setup attachment from the new skin.
    const Skin* FindSkin(const std::string& name) const;
    bool SetSkin(const std::string& name);
    void SetSkin(const Skin* skin);
    void SetSlotsToSetupPose();

    // Plays `name` on `track` from its start. `onComplete` runs when a play-through ends
    // (every loop when looping). False, the track unchanged, when there is no such animation.
    bool SetAnimation(int track, const std::string& name, bool loop, CompleteFn onComplete = {});
    void ClearTrack(int track);
    void ClearTracks();
    // "" when the track plays nothing. A finished animation that does not loop keeps its name
    // (and its last pose) until replaced.
    const std::string& CurrentAnimationName(int track = 0) const;
    bool IsTrackComplete(int track = 0) const;
    float TrackTime(int track = 0) const;
    // Runs for every track's completion, after the track's own callback.
    CompleteFn OnComplete;

    // A bone's position and rotation in the world, for holding objects (a doll's hand bone).
    std::optional<Vec3> BoneWorldPosition(const std::string& bone) const;
    std::optional<float> BoneWorldRotation(const std::string& bone) const;

    // Drawing with a material: when set, a slot draws the material's "_MainTex" in place of its
    // sprite (the painted dress). The per-slot override wins over the whole-model one.
    void SetMaterialOverride(std::shared_ptr<const Material> material) { _material = std::move(material); }
    const Material* MaterialOverride() const { return _material.get(); }
    bool SetSlotMaterial(const std::string& slot, std::shared_ptr<const Material> material);

    // Sprite paths become sprites through this loader (TextureCache unless replaced).
    using SpriteLoader = std::function<SpritePtr(const std::string& path)>;
    static void SetSpriteLoader(SpriteLoader loader);

    // Advances the tracks by `dt` seconds and poses the skeleton (Update does this each frame).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void CollectDraws(RenderQueue& queue) override;
    const Component& RenderOwner() const override { return *this; }
    int RenderSortingOrder() const override { return SortingOrder; }

private:
    struct Track {
        const SkeletonAnimationData* Animation = nullptr;
        std::string Name;
        bool Loop = false;
        double Time = 0;
        bool Complete = false;
        CompleteFn OnComplete;
        uint64_t Serial = 0;
    };
    void EnsureSkeleton();
    void Pose();
    SpritePtr SpriteFor(const std::string& path);

    std::optional<Skeleton> _skeleton;
    std::vector<Track> _tracks;
    uint64_t _nextSerial = 1;
    std::shared_ptr<const Material> _material;
    std::map<int, std::shared_ptr<const Material>> _slotMaterials;
    std::map<std::string, SpritePtr> _sprites;
};

}  // namespace engine
