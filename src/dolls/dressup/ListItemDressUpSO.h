#pragma once
#include "dolls/dressup/ListItemSODressUp.h"

// The full item list record of the dress-up data (no behaviour).
struct ListItemDressUpSO {
    ListItemSODressUp ListItemFull;
};
