#pragma once
#include <string>
#include <vector>

#include "dolls/dressup/CatalogSO.h"
#include "dolls/dressup/ItemSO.h"

// The items one catalogue set offers from one catalogue, in the order they are shown.
struct DataListItem {
    std::string NameCatalog;
    CatalogSOPtr CatalogSO;
    std::vector<ItemSOPtr> ListItemSO;
};
