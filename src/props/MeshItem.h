#pragma once
#include <string>

#include "dolls/ItemDataController.h"
#include "engine/render/SkeletonAnimation.h"
#include "room/ItemStateCompanion.h"

// A holdable room item drawn by a skeletal model (the piano, the pets): the model's sorting
// order follows the item's layer (both layer setters, and again after a press and a release),
// and the model is found on the first child when the template names none.
class MeshItem : public engine::ComponentT<MeshItem, ItemDataController>, public ItemStateCompanion {
public:
    void Start() override;
    void SetIndexLayer(int index) override;
    void SetLayer(int index) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    engine::SkeletonAnimation* Mesh() const { return _skeleton.Get(); }
    void SetMesh(engine::SkeletonAnimation* mesh) { _skeleton = mesh; }
    // Plays `name` on the model's body track; nothing without a model.
    void PlayAnim(const std::string& name, bool loop);
    // What the body track plays ("" without a model or animation).
    const std::string& Animation() const;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<ItemDataController>().Field("_skeleton", &MeshItem::_skeleton);
    }

protected:
    void SyncMesh();
    void FindMesh();

    engine::Ref<engine::SkeletonAnimation> _skeleton;
};
