/*
 * A press hands Id to the games manager and then hides this button's node, unless there is no
 * manager or a drag is already running.
 */
#include "dolls/dressup/IconPreview.h"

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "room/GamesManager.h"

void IconPreview::OnPointerDown(const engine::PointerEvent& /*e*/) {
    GamesManager* games = GamesManager::IfExists();
    if (!games || games->IsDragIcon) return;  // one emotion icon is dragged at a time
    games->SetDataIcon(Id);
    GetNode().SetActive(false);
}

void IconPreview::Describe(engine::ClassBuilder<IconPreview>& c) {
    c.Field("Id", &IconPreview::Id);
}
