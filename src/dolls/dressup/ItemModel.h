#pragma once
#include <vector>

#include "dolls/dressup/ItemSO.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// One catalogue item shown on a slot of a ModelController, with its attachments as child
// models. The base draws nothing of its own (RenderItem), tints its sprite with the item's
// colour (FillColor) and only logs the item's extra data; kinds of model override these.
class ItemModel : public engine::ComponentT<ItemModel> {
public:
    const ItemSOPtr& ItemData() const { return _itemData; }
    bool IsAttachment() const { return _isAttachement; }
    // The attachment models made for the current item (entries go empty if one is destroyed).
    const std::vector<engine::Ref<ItemModel>>& ListAttachment() const { return _listAttachment; }

    // Takes the item and shows it; a main model also takes the item's placement and
    // rebuilds its attachments, replacing every child it had.
    void SetInfoItem(ItemSOPtr data, bool isAttachment);

    virtual void RenderItem() {}
    virtual void FillColor();
    virtual void HandleExtraData();

    void Awake() override;

    template <class B> static void Describe(B&) {}

private:
    void UpdateVisual();
    void RebuildAttachments();

    engine::Ref<engine::SpriteRenderer> _image;  // the renderer on this node, taken at creation
    ItemSOPtr _itemData;
    bool _isAttachement = false;
    std::vector<engine::Ref<ItemModel>> _listAttachment;
};
