/*
 * SetInfoItem stores the item, runs the overridable drawing hooks and, for a main model, replaces
 * the child models with one per attachment. Attachments go one level deep: the parent fills each
 * child directly, so an attachment's own attachments are not built. Placement comes from the item
 * for a main model and from the AttachmentInfo for a child.
 */
#include "dolls/dressup/ItemModel.h"

#include <spdlog/spdlog.h>

#include "engine/scene/World.h"

void ItemModel::Awake() {
    _image = GetComponent<engine::SpriteRenderer>();
}

void ItemModel::SetInfoItem(ItemSOPtr data, bool isAttachment) {
    _isAttachement = isAttachment;
    _itemData = std::move(data);
    UpdateVisual();
    if (!_isAttachement) RebuildAttachments();
}

void ItemModel::UpdateVisual() {
    RenderItem();
    FillColor();
    // A null item also stops here, so the node keeps the placement of the item before it.
    if (_isAttachement || !_itemData) return;
    engine::Node& node = GetNode();
    node.SetLocalScale(_itemData->Scale());
    node.SetLocalPosition(_itemData->Position());
    node.SetLocalRotation(_itemData->Rotation().z);
}

void ItemModel::FillColor() {
    if (_image && _itemData) _image->SetColor(_itemData->ItemColor());
}

void ItemModel::HandleExtraData() {
    spdlog::info("Handle Extra Data {}", _itemData ? _itemData->ExtraData() : std::string());
}

void ItemModel::RebuildAttachments() {
    engine::Node& node = GetNode();
    if (node.ChildCount() > 0) {
        _listAttachment.clear();
        // References are gathered first so that the loop does not walk the child list while
        // DestroyImmediate takes nodes out of it.
        std::vector<engine::Ref<engine::Node>> children;
        for (const auto& child : node.Children()) children.emplace_back(child.get());
        for (auto& child : children)
            if (engine::Node* n = child.Get()) engine::World::Get().DestroyImmediate(n);
    }
    // Comes after the removal, so setting a null item still clears the old attachments.
    if (!_itemData) return;
    for (const AttachmentInfo& info : _itemData->Attachment()) {
        if (!info.ItemData) continue;
        engine::Node* child = node.CreateChild(info.ItemData->Name());
        child->AddComponent<engine::SpriteRenderer>();
        auto* model = child->AddComponent<ItemModel>();
        // Set by hand so that FillColor has its renderer without relying on Awake having run.
        model->_image = child->GetComponent<engine::SpriteRenderer>();
        model->_isAttachement = true;
        model->_itemData = info.ItemData;
        model->UpdateVisual();
        _listAttachment.emplace_back(model);
        child->SetLocalPosition(info.Position);
        child->SetLocalScale(info.Scale);
        child->SetLocalRotation(info.Rotation.z);
    }
}
