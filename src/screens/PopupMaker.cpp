/*
 * Creates popups lazily into a slot owned by the caller, and orders them by sibling position. Make
 * returns the live popup or builds a new one, leaving it inactive; PutOnTop then activates it and
 * moves it last.
 */
#include "screens/PopupMaker.h"

#include <spdlog/spdlog.h>

#include "engine/content/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "ui/Popup.h"

Popup* PopupMaker::Make(engine::Ref<Popup>& slot, std::string_view path, engine::Node* parent) {
    // A popup already marked for destruction counts as gone, so a fresh one replaces it.
    if (Popup* live = slot.Get(); live && !live->IsDestroyPending()) return live;
    engine::Node* node = parent ? engine::Instantiate(path, parent) : nullptr;
    Popup* popup = node ? node->GetComponent<Popup>() : nullptr;
    if (!popup) {
        spdlog::error("the popup {} cannot be made", path);
        // A node without a Popup component is removed at once, leaving no stray child under the
        // parent.
        if (node) engine::World::Get().DestroyImmediate(node);
        slot = nullptr;
        return nullptr;
    }
    node->SetLocalPosition({0, 0, 0});
    node->SetLocalRotation(0);
    popup->Reset();
    node->SetActive(false);
    slot = popup;
    return popup;
}

void PopupMaker::PutOnTop(engine::Node& node) {
    node.SetActive(true);
    node.SetAsLastSibling();
}

Popup* PopupMaker::TopShown(engine::Node* parent) {
    if (!parent) return nullptr;
    // Later siblings draw on top, so the search runs from the last child back.
    for (size_t i = parent->ChildCount(); i-- > 0;) {
        engine::Node* child = parent->Child(i);
        if (Popup* popup = child && child->ActiveSelf() ? child->GetComponent<Popup>() : nullptr) return popup;
    }
    return nullptr;
}
