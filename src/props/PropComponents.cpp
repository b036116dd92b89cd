#include "props/PropComponents.h"

#include "engine/content/Registry.h"
#include "props/BasketController.h"
#include "props/SeesawController.h"
#include "room/Item.h"

void RegisterPropComponents() {
    PLAYHOUSE_REGISTER_COMPONENT(BasketController);
    PLAYHOUSE_REGISTER_COMPONENT(SeesawController);
}
