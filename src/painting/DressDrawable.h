#pragma once
#include "engine/content/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"

// The root of a paintable dress template ("TemplateDress/Set35" ...). Each paintable part
// below it is a node with a sprite and a collider on the same node; the node's name names
// the part. The outline is drawn only for the saved picture.
class DressDrawable : public engine::ComponentT<DressDrawable> {
public:
    int Id() const { return _id; }
    engine::Node* Outline() const { return _outline.Get(); }

    // Stores the template id and hands the outline to the painting manager.
    void SetDataDrawManager(int id);
    void SetActiveOutline();

    template <class B> static void Describe(B& c) {
        c.Field("_outline", &DressDrawable::_outline).Field("_id", &DressDrawable::_id);
    }

private:
    engine::Ref<engine::Node> _outline;
    int _id = 0;
};
