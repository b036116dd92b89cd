/*
 * Makes catalogue items from painted pictures once and keeps them for insertion into item lists.
 * Build has to run before InsertInFront has anything to add.
 */
#include "dolls/dressup/PaintedDresses.h"

void PaintedDresses::Build(const CatalogSOPtr& clothes, int dressDrawCount,
                           const std::vector<engine::SpritePtr>& pictures) {
    if (_built) return;
    _built = true;
    if (pictures.empty()) return;
    for (int id = FIRST_ID; id < dressDrawCount; ++id) {
        const size_t index = static_cast<size_t>(id - FIRST_ID);
        if (index >= pictures.size() || !pictures[index]) continue;
        auto item = std::make_shared<ItemSO>();
        item->OnCreate(id, clothes, pictures[index]);
        _items.push_back(std::move(item));
    }
}

void PaintedDresses::InsertInFront(std::vector<ItemSOPtr>& items) const {
    // Each insert goes to the very front, so ids 35, 36, 37 come out as 37, 36, 35.
    for (const ItemSOPtr& item : _items) items.insert(items.begin(), item);
}
