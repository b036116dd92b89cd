/*
 * Ties eight component classes to the content registry, one macro line each.
 */
#include "ui/WidgetComponents.h"

#include "engine/content/Registry.h"
#include "ui/AboveBanner.h"
#include "ui/AnimateButton.h"
#include "ui/AudioManager.h"
#include "ui/IconController.h"
#include "ui/ProcessBar.h"
#include "ui/Toast.h"
#include "ui/ToastService.h"
#include "ui/UIScaler.h"

// A new widget needs its include above and a line here, and this must run before a template that
// names the class is loaded.
void RegisterWidgetComponents() {
    PLAYHOUSE_REGISTER_COMPONENT(AboveBanner);
    PLAYHOUSE_REGISTER_COMPONENT(AnimateButton);
    PLAYHOUSE_REGISTER_COMPONENT(AudioManager);
    PLAYHOUSE_REGISTER_COMPONENT(IconController);
    PLAYHOUSE_REGISTER_COMPONENT(ProcessBar);
    PLAYHOUSE_REGISTER_COMPONENT(Toast);
    PLAYHOUSE_REGISTER_COMPONENT(ToastService);
    PLAYHOUSE_REGISTER_COMPONENT(UIScaler);
}
