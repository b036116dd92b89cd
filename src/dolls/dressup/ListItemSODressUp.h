#pragma once
#include <vector>

#include "dolls/dressup/CatalogSO.h"
#include "dolls/dressup/ItemSO.h"

// A catalogue with a full list of its items (kept with the screen's data; no behaviour).
struct ListItemSODressUp {
    CatalogSOPtr CatalogSO;
    std::vector<ItemSOPtr> ListItemSO;
};
