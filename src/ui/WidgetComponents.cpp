#include "ui/WidgetComponents.h"

#include "engine/content/Registry.h"
#include "ui/AudioManager.h"
#include "ui/IconController.h"

void RegisterWidgetComponents() {
    PLAYHOUSE_REGISTER_COMPONENT(AudioManager);
    PLAYHOUSE_REGISTER_COMPONENT(IconController);
}
