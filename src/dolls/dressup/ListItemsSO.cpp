/*
 * Looks up a catalogue's items; every index outside ListData shares one static empty list.
 */
#include "dolls/dressup/ListItemsSO.h"

const std::vector<ItemSOPtr>& ListItemsSO::ItemsAt(int index) const {
    static const std::vector<ItemSOPtr> none;
    if (index < 0 || static_cast<size_t>(index) >= ListData.size()) return none;
    return ListData[static_cast<size_t>(index)].ListItemSO;
}
