/*
 * Builds the item list for one catalogue: the matching list of the doll's set is copied, then each
 * extra locked item whose catalogue has the same object name goes on the end.
 */
#include "dolls/dressup/CatalogOffer.h"

#include <spdlog/spdlog.h>

int CatalogOffer::CatalogIndexOf(std::string_view name) {
    if (name == "Clothes") return 0;
    if (name == "Hair") return 1;
    if (name == "Hat") return 2;
    return 3;
}

std::vector<ItemSOPtr> CatalogOffer::ItemsFor(const CatalogSO& catalog, const std::vector<ListItemsSOPtr>& sets,
                                              int setClothes, const std::vector<ItemSOPtr>& lockedExtras) {
    std::vector<ItemSOPtr> items;
    size_t setIndex = static_cast<size_t>(setClothes);
    if (setClothes < 0 || setIndex >= sets.size() || !sets[setIndex]) {
        // With no sets at all this stays silent, and the answer holds just the matching extras.
        if (!sets.empty()) spdlog::warn("Dress-up: the doll's catalogue set {} does not exist; set 0 offered", setClothes);
        setIndex = 0;
    }
    if (setIndex < sets.size() && sets[setIndex]) items = sets[setIndex]->ItemsAt(CatalogIndexOf(catalog.Name()));
    for (const ItemSOPtr& extra : lockedExtras)
        if (extra && extra->Catalog() && extra->Catalog()->Name() == catalog.Name()) items.push_back(extra);
    return items;
}
