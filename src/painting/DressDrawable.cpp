/*
 * Opening a template hides its outline and lends it to the painting manager, if one exists;
 * SetActiveOutline shows it again.
 */
#include "painting/DressDrawable.h"

#include "painting/DrawManager.h"

void DressDrawable::SetDataDrawManager(int id) {
    _id = id;
    if (engine::Node* outline = _outline.Get()) outline->SetActive(false);
    if (DrawManager* manager = DrawManager::IfExists()) manager->SetOutLine(_outline.Get());
}

void DressDrawable::SetActiveOutline() {
    if (engine::Node* outline = _outline.Get()) outline->SetActive(true);
}
