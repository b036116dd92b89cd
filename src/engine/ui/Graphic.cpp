/*
 * Looks up a graphic's box on its own node and mixes its drawing colour, where group alpha scales
 * just the alpha channel.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return NodePtr() ? GetNode().GetComponent<RectTransform>() : nullptr; }

Color Graphic::DrawColor(const UiDrawContext& ctx) const {
    return {_color.r * _stateTint.r, _color.g * _stateTint.g, _color.b * _stateTint.b,
            _color.a * _stateTint.a * ctx.Alpha};
}

}  // namespace engine
