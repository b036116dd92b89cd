#pragma once
#include <vector>

#include "dolls/dressup/InventoryData.h"
#include "dolls/dressup/SpriteRef.h"
#include "engine/scene/Math.h"

// A slot model's look: its picture, skin colour, what it wears bare and what it may wear
// (no behaviour).
struct ModelDataSO {
    SpriteRef _image;
    engine::Color _skinColor = engine::Color::White();
    std::vector<ItemSOPtr> _defaultItem;
    std::vector<InventoryData> _listItem;
};
