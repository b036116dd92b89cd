/*
 * Ties one button to a catalogue item and to the DressUp screen that wears it. InitItem fills the
 * pictures and ShowLock caches the lock in _isLock; a press then leads to Unlock or to PutOnDoll,
 * which passes the button to the screen. SelectPreview changes only the marks and the flag, and
 * does not dress the doll. Unlocking by ad finishes later in OnRewarded, which stores the unlock
 * before it touches the button.
 */
#include "dolls/dressup/ItemPreview.h"

#include <algorithm>

#include "core/IUIManager.h"
#include "dolls/dressup/DressUp.h"
#include "dolls/dressup/ItemUnlock.h"
#include "engine/content/Registry.h"
#include "engine/ui/RectTransform.h"

namespace {
void Toast(std::string_view text) {
    if (IUIManager* ui = IUIManager::Current()) ui->ShowToast(std::string(text));
}
}  // namespace

void ItemPreview::InitItem(ItemSOPtr data) {
    // Clears the mark left by the item shown before, since the same button can be filled again.
    SelectPreview(false);
    _itemData = std::move(data);
    if (!_itemData) return;
    GetNode().SetName(_itemData->Name());
    engine::Vec3 p = GetNode().LocalPosition();
    GetNode().SetLocalPosition({p.x, p.y, 0});
    if (engine::Image* img = _imgPreview.Get()) {
        engine::SpritePtr picture = _itemData->ButtonPicture();
        img->GetNode().SetActive(picture != nullptr);
        img->SetSprite(picture);
        if (picture) {
            img->SetNativeSize();
            const engine::Vec2 size = picture->PixelSize();
            const float larger = std::max(size.x, size.y);
            // Shrinks the longer side to MAX_PICTURE and keeps the proportions: 140 by 100 pixels
            // gives a scale of 0.5, while 50 by 40 stays at 1 and is not enlarged.
            const float scale = larger > MAX_PICTURE ? MAX_PICTURE / larger : 1.0f;
            img->GetNode().SetLocalScale({scale, scale, 1});
        }
    }
    if (engine::Text* text = _idText.Get()) text->SetText(std::to_string(_itemData->ItemID()));
    ShowLock();
}

void ItemPreview::ShowLock() {
    const bool ads = _itemData && _itemData->LockType() == ItemSO::LOCK_TYPE::ADS;
    const bool bonus = _itemData && _itemData->LockType() == ItemSO::LOCK_TYPE::BONUS;
    _isLock = _itemData && ItemUnlock::IsLocked(*_itemData);
    if (engine::Node* n = _icAds.Get()) n->SetActive(_isLock && ads);
    if (engine::Node* n = _icLock.Get()) n->SetActive(_isLock && bonus);
}

void ItemPreview::SelectPreview(bool isSelected) {
    // Selecting hides the lock marks too. Deselecting does not bring them back; that takes a call
    // to ShowLock.
    _isSelected = isSelected;
    if (isSelected) {
        if (engine::Node* n = _icAds.Get()) n->SetActive(false);
        if (engine::Node* n = _icLock.Get()) n->SetActive(false);
    }
    if (engine::Node* n = _icSelected.Get()) n->SetActive(isSelected);
}

void ItemPreview::OnSelectedItem() {
    if (!_itemData) return;
    if (_isLock) return Unlock();
    if (!_isSelected) PutOnDoll();
}

void ItemPreview::SelectWorn() {
    if (_itemData && !_isSelected) PutOnDoll();
}

void ItemPreview::PutOnDoll() {
    DressUp* screen = _dressUp.Get();
    if (!screen || !_itemData) return;
    // The screen's reaction may destroy or refill this button, so a weak handle and a copy of the
    // item are taken before the call. The checks below use these and not the members.
    engine::Ref<ItemPreview> self(this);
    const ItemSOPtr item = _itemData;
    screen->SelectPreview(this);
    const bool special = item->Catalog() && item->Catalog()->SlotID() == CatalogSO::SLOT_ID::HAIR_FRONT &&
                         (item->ItemID() == 79 || item->ItemID() == 80);
    if (!special || !self) return;  // the choice may have replaced this button's screen
    if (DressUp* s = _dressUp.Get()) s->OnClickVariable(SPECIAL_COLOUR);
}

void ItemPreview::Unlock() {
    // _isLock may be out of date if the id was unlocked after this button was filled, so the
    // stored list is asked again before an ad is offered. BONUS is left out because its lock is
    // read from another key, not from this list.
    if (ItemUnlock::CheckUnlockData(*_itemData) && _itemData->LockType() != ItemSO::LOCK_TYPE::BONUS) {
        ShowLock();
        return PutOnDoll();
    }
    switch (_itemData->LockType()) {
        case ItemSO::LOCK_TYPE::ADS: {
            IUIManager* ui = IUIManager::Current();
            if (!ui) return Toast(DressUp::NO_ADS);
            engine::Ref<ItemPreview> self(this);
            ItemSOPtr item = _itemData;
            // The callback captures the handle and the item, not this, because the answer can
            // arrive after the button is gone.
            ui->ShowUnlockItem([self, item](bool earned) { OnRewarded(self, item, earned); });
            return;
        }
        case ItemSO::LOCK_TYPE::BONUS: return Toast(DressUp::OPEN_IN_DAILY);
        case ItemSO::LOCK_TYPE::NONE: return PutOnDoll();
    }
}

void ItemPreview::OnRewarded(engine::Ref<ItemPreview> button, ItemSOPtr item, bool earned) {
    if (!earned) return Toast(DressUp::NO_ADS);
    if (!item) return;
    // Stored before the button is checked, so an earned reward is kept even when the button has
    // been destroyed or shows another item.
    ItemUnlock::SaveUnlockData(*item);
    ItemPreview* live = button.Get();
    if (!live || live->_itemData != item) return;  // the button shows another item now
    live->ShowLock();
    live->PutOnDoll();
}

void ItemPreview::Describe(engine::ClassBuilder<ItemPreview>& c) {
    c.Field("_dressUp", &ItemPreview::_dressUp)
        .Field("_imgPreview", &ItemPreview::_imgPreview)
        .Field("_icAds", &ItemPreview::_icAds)
        .Field("_icSelected", &ItemPreview::_icSelected)
        .Field("_icLock", &ItemPreview::_icLock)
        .Field("_idText", &ItemPreview::_idText)
        .Method("OnClickItem", &ItemPreview::OnClickItem);
}
