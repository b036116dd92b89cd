#pragma once
#include <vector>

#include "dolls/dressup/ItemSO.h"
#include "engine/render/Sprite.h"

// Painted dresses made into catalogue items for one visit of the dress-up screen. The
// screen owns it, so the records made here are freed with the screen.
class PaintedDresses {
public:
    static constexpr int FIRST_ID = 35;

    // Makes the records the first time: one per id from 35 up to dressDrawCount - 1 whose
    // picture (index id - 35) exists; later calls keep what was made.
    void Build(const CatalogSOPtr& clothes, int dressDrawCount, const std::vector<engine::SpritePtr>& pictures);
    // Puts the painted dresses in front of `items`, the newest first.
    void InsertInFront(std::vector<ItemSOPtr>& items) const;
    const std::vector<ItemSOPtr>& Items() const { return _items; }

private:
    bool _built = false;  // Build ran once; painted dresses are offered as they were then
    std::vector<ItemSOPtr> _items;  // in id order
};
