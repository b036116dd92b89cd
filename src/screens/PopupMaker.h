#pragma once
#include <string_view>

#include "engine/scene/Object.h"

namespace engine {
class Node;
}
class Popup;

// Makes a popup from its template under a parent on first use and keeps it in its slot for
// reuse (reset and inactive until shown). Shared by the game scene's UIManager and the
// title scene, which has no UIManager of its own.
class PopupMaker {
public:
    static Popup* Make(engine::Ref<Popup>& slot, std::string_view path, engine::Node* parent);
    // Active, drawn over its siblings.
    static void PutOnTop(engine::Node& node);
    // The top shown popup under `parent`, or null.
    static Popup* TopShown(engine::Node* parent);
};
