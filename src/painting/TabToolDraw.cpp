/*
 * A click lights the tab first and then passes it to the painting manager; while the screen's
 * IsSave holds, the click does neither.
 */
#include "painting/TabToolDraw.h"

#include "engine/ui/Image.h"
#include "painting/DrawDress.h"
#include "painting/DrawManager.h"

void TabToolDraw::OnClickTab() {
    if (DrawDress* screen = _draw.Get(); screen && screen->IsSave()) return;
    SelectedTab(true);
    if (DrawManager* manager = DrawManager::IfExists()) manager->OnSelectTabTool(*this);
}

void TabToolDraw::SelectedTab(bool isSelected) {
    _isSelected = isSelected;
    if (engine::Image* bg = _bgIcon.Get()) bg->SetSprite(isSelected ? _selected : _Unselected);
}
