#pragma once
#include <vector>

#include "dolls/dressup/CatalogSO.h"
#include "dolls/dressup/ItemSO.h"

// The items a slot model may wear from one catalogue (no behaviour).
struct InventoryData {
    CatalogSOPtr Catalog;
    std::vector<ItemSOPtr> ListItem;
};
