#include "dolls/DollComponents.h"

#include "dolls/DollController.h"
#include "dolls/ItemDataController.h"
#include "dolls/ItemEatable.h"
#include "dolls/ItemHairDying.h"
#include "dolls/ItemHoldable.h"
#include "dolls/LipItem.h"
#include "engine/content/Registry.h"

void RegisterDollComponents() {
    PLAYHOUSE_REGISTER_COMPONENT(DollController);
    PLAYHOUSE_REGISTER_COMPONENT(ItemHoldable);
    PLAYHOUSE_REGISTER_COMPONENT(ItemDataController);
    PLAYHOUSE_REGISTER_COMPONENT(ItemEatable);
    PLAYHOUSE_REGISTER_COMPONENT(ItemHairDying);
    PLAYHOUSE_REGISTER_COMPONENT(LipItem);
}
