/*
 * Fills a tool button from an item and, on a press, puts the item on through ToolManager and keeps
 * the manager's list in step with the button's mark. The mark and _isSelected change together in
 * SelectPreview, which InitItem also uses to start unmarked.
 */
#include "dolls/dressup/ItemTool.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "dolls/dressup/ToolManager.h"
#include "engine/content/Registry.h"

void ItemTool::InitItem(ItemSOPtr data) {
    SelectPreview(false);
    _itemData = std::move(data);
    if (_itemData) GetNode().SetName(_itemData->Name());
    engine::Image* img = _imgPreview.Get();
    if (!img) return;
    // Null data gives a null picture, which hides the image and clears its sprite; the node keeps
    // its earlier name.
    engine::SpritePtr picture = _itemData ? _itemData->ButtonPicture() : nullptr;
    img->GetNode().SetActive(picture != nullptr);
    img->SetSprite(picture);
    if (!picture) return;
    img->SetNativeSize();
    const float larger = std::max(picture->PixelSize().x, picture->PixelSize().y);
    // The longer side is limited to 70: 140 pixels gives 0.5, and smaller pictures keep their
    // size.
    const float scale = larger > 70 ? 70 / larger : 1.0f;
    img->GetNode().SetLocalScale({scale, scale, 1});
}

void ItemTool::OnSelect() {
    ToolManager* tool = ToolManager::IfExists();
    if (!tool || !_itemData) return;
    tool->SetDressUpPreviewItem(*this);
    // Flips the flag before it is tested, so the first press adds the item to the list and the
    // second removes it. The item is put on in both cases.
    SelectPreview(!_isSelected);
    if (_isSelected) tool->AddToList(*this);
    else tool->RemoveItem(*this);
}

void ItemTool::SelectPreview(bool isSelected) {
    _isSelected = isSelected;
    if (engine::Node* mark = _icSelected.Get()) mark->SetActive(isSelected);
    else spdlog::warn("ItemTool '{}': no selection mark", GetNode().Name());
}

void ItemTool::Describe(engine::ClassBuilder<ItemTool>& c) {
    c.Field("_imgPreview", &ItemTool::_imgPreview)
        .Field("_icSelected", &ItemTool::_icSelected)
        .Method("OnSelect", &ItemTool::OnSelect);
}
