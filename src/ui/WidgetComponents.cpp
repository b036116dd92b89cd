#include "ui/WidgetComponents.h"

#include "engine/content/Registry.h"
#include "ui/AudioManager.h"

void RegisterWidgetComponents() {
    PLAYHOUSE_REGISTER_COMPONENT(AudioManager);
}
