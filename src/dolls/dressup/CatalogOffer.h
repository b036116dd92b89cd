#pragma once
#include <string_view>
#include <vector>

#include "dolls/dressup/ItemSO.h"
#include "dolls/dressup/ListItemsSO.h"

// Which items the dress-up screen lists for a catalogue and a doll.
class CatalogOffer {
public:
    // The catalogue's list within a set, by the record's object name: "Clothes" 0,
    // "Hair" 1, "Hat" 2, anything else 3.
    static int CatalogIndexOf(std::string_view catalogObjectName);

    // The items of the doll's set (set index = the doll's SetClothes) for this catalogue,
    // then the extra locked items of this catalogue. A SetClothes with no set behind it
    // uses the first set (logged) instead of reading past the list.
    static std::vector<ItemSOPtr> ItemsFor(const CatalogSO& catalog, const std::vector<ListItemsSOPtr>& sets,
                                           int setClothes, const std::vector<ItemSOPtr>& lockedExtras);
};
