#pragma once
#include "dolls/dressup/ItemSO.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace engine {
template <class T> class ClassBuilder;
}

// One record's button in the item tool: pressing it puts the item on the tool's doll and
// marks or unmarks it.
class ItemTool : public engine::ComponentT<ItemTool> {
public:
    const ItemSOPtr& ItemData() const { return _itemData; }
    bool IsSelected() const { return _isSelected; }

    void InitItem(ItemSOPtr data);
    void OnSelect();
    void SelectPreview(bool isSelected);
    void DisableSelected() { SelectPreview(false); }

    static void Describe(engine::ClassBuilder<ItemTool>& c);

private:
    engine::Ref<engine::Image> _imgPreview;
    engine::Ref<engine::Node> _icSelected;
    ItemSOPtr _itemData;
    bool _isSelected = false;
};
