/*
 * Makes component classes known to the content registry by calling one registration function per
 * module, then adding the demo classes. GameBootstrap::Start runs this before it instantiates a
 * template or loads a scene, so a class must be registered by then if that content is to use it.
 */
#include "app/DemoController.h"
#include "app/DemoDraggable.h"
#include "app/GameBootstrap.h"
#include "engine/content/Registry.h"
#include "core/AppManagerComponents.h"
#include "dolls/DollComponents.h"
#include "dolls/dressup/DressUpComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/AnimatorComponents.h"
#include "engine/ui/UiComponents.h"
#include "props/PropComponents.h"
#include "painting/PaintingComponents.h"
#include "room/RoomComponents.h"
#include "sdk/SdkComponents.h"
#include "services/ServiceComponents.h"
#include "screens/ScreensComponents.h"
#include "ui/WidgetComponents.h"

namespace app {

void GameBootstrap::RegisterAllComponents() {
    // Engine first: game classes name engine classes as their bases and field types.
    engine::RegisterPhysicsComponents();
    engine::RegisterUiComponents();  // also the renderer's: sprites, masks, cameras, text
    engine::RegisterAnimationComponents();
    RegisterAppManagerComponents();
    RegisterRoomComponents();
    RegisterDollComponents();
    RegisterPropComponents();
    RegisterDressUpComponents();
    RegisterPaintingComponents();
    RegisterWidgetComponents();
    RegisterSdkComponents();
    RegisterServiceComponents();
    RegisterScreensComponents();
    // The demo classes belong to no module function, so each needs its own line here.
    PLAYHOUSE_REGISTER_COMPONENT(DemoController);
    PLAYHOUSE_REGISTER_COMPONENT(DemoDraggable);
}

}  // namespace app
