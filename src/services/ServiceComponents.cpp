/*
 * Adds two component types to the registry when called, not at static initialisation.
 */
#include "services/ServiceComponents.h"

#include "engine/content/Registry.h"
#include "services/TestAdPanel.h"
#include "services/TestBannerStrip.h"

void RegisterServiceComponents() {
    PLAYHOUSE_REGISTER_COMPONENT(TestAdPanel);
    PLAYHOUSE_REGISTER_COMPONENT(TestBannerStrip);
}
