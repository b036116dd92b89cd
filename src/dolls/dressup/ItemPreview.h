#pragma once
#include "dolls/dressup/ItemSO.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T> class ClassBuilder;
}
class DressUp;

// One item button of the dress-up list: the item's picture, its id, and a lock or
// advertisement mark while it is locked. Pressing an unlocked button puts the item on the
// doll; a locked ADS item asks for a rewarded ad, a locked BONUS item points at the daily
// reward.
class ItemPreview : public engine::ComponentT<ItemPreview> {
public:
    static constexpr float MAX_PICTURE = 70;
    static constexpr int SPECIAL_COLOUR = 3;

    const ItemSOPtr& ItemData() const { return _itemData; }
    bool IsLock() const { return _isLock; }
    bool IsSelected() const { return _isSelected; }
    void SetScreen(DressUp* screen) { _dressUp = screen; }

    void InitItem(ItemSOPtr data);
    void SelectPreview(bool isSelected);
    void OnSelectedItem();
    // The list marks what the doll already wears: chosen for it again, never asking to unlock
    // (the doll wears it already, so no ad may pop up by itself).
    void SelectWorn();
    virtual void OnClickItem() { OnSelectedItem(); }

    static void Describe(engine::ClassBuilder<ItemPreview>& c);

private:
    void ShowLock();
    void PutOnDoll();
    void Unlock();
    // The rewarded ad's answer. It may come after this button or the screen is gone: the
    // unlock is stored first and only live objects are touched.
    static void OnRewarded(engine::Ref<ItemPreview> button, ItemSOPtr item, bool earned);

    engine::Ref<DressUp> _dressUp;
    engine::Ref<engine::Image> _imgPreview;
    engine::Ref<engine::Node> _icAds, _icSelected, _icLock;
    engine::Ref<engine::Text> _idText;
    bool _isLock = false;
    ItemSOPtr _itemData;
    bool _isSelected = false;
};
