/*
 * Registers two app-level component classes with the content registry, one macro call each.
 */
#include "core/AppManagerComponents.h"

#include "core/AssetManager.h"
#include "core/GameManagerData.h"
#include "engine/content/Registry.h"

void RegisterAppManagerComponents() {
    PLAYHOUSE_REGISTER_COMPONENT(GameManagerData);
    PLAYHOUSE_REGISTER_COMPONENT(AssetManager);
}
