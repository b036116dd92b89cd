#pragma once
#include <memory>
#include <string>
#include <vector>

#include "dolls/dressup/DataListItem.h"

// A catalogue set: what the dress-up screen offers a doll whose SetClothes picks it.
// ListData is indexed by catalogue: 0 clothes, 1 hair, 2 hats, 3 anything else (hand
// accessories); a set may hold fewer lists, which then offer nothing.
struct ListItemsSO {
    std::string Name;  // the record's object name
    std::string NameCastle;
    std::vector<DataListItem> ListData;

    // The items of list `index`, or an empty list when the set has none there.
    const std::vector<ItemSOPtr>& ItemsAt(int index) const;
};

using ListItemsSOPtr = std::shared_ptr<const ListItemsSO>;
