#pragma once
#include <vector>

#include "room/ItemData.h"

// The whole content of a room file: one record per item template, in template order.
struct AllData {
    std::vector<ItemData> AllStoredData;

    bool operator==(const AllData&) const = default;
};
