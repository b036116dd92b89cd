/*
 * Maps stored lock numbers to LOCK_TYPE, picks a button's picture and fills records made at run
 * time.
 */
#include "dolls/dressup/ItemSO.h"

ItemSO::LOCK_TYPE ItemSO::LockTypeFromStored(long long value) {
    switch (value) {
        case static_cast<long long>(LOCK_TYPE::ADS): return LOCK_TYPE::ADS;
        case static_cast<long long>(LOCK_TYPE::BONUS): return LOCK_TYPE::BONUS;
        default: return LOCK_TYPE::NONE;
    }
}

engine::SpritePtr ItemSO::ButtonPicture() const {
    if (_previewTexture.IsSet()) {
        // A reference that is set can still yield null; the first main texture is then tried.
        if (const engine::SpritePtr& preview = _previewTexture.Get()) return preview;
    }
    if (!_mainTexture.empty()) return _mainTexture.front().Get();
    return nullptr;
}

void ItemSO::OnCreate(int id, CatalogSOPtr catalogData, engine::SpritePtr defaultImg) {
    _itemID = id;
    _catalog = std::move(catalogData);
    _mainTexture.clear();
    _mainTexture.emplace_back(std::move(defaultImg));
    // catalogData has been moved from by now, so the name is read from _catalog. Without a
    // catalogue, id 5 gives "Item_5".
    _name = (_catalog ? _catalog->Name() : std::string("Item")) + "_" + std::to_string(id);
}
