#pragma once
#include <string>

#include "engine/content/Codecs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

// A call by name kept in a field: a button's click, a list of animation-event handlers.
// In a template: {"target": "../Panel#GamePlay", "method": "OnClickBack", "arg": ""}; the
// class and method are checked when the template loads.
struct MethodCall {
    Ref<Component> Target;
    std::string Method;
    std::string Arg;
    // False (and logged) when the target is gone or lacks the method.
    bool Invoke() const;
};

namespace codec_detail {
const TypeCodec& MethodCallCodec();
template <> struct ExternalCodec<MethodCall> {
    static constexpr bool Exists = true;
    static const TypeCodec& Get() { return MethodCallCodec(); }
};
}  // namespace codec_detail

}  // namespace engine
