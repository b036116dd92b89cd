/*
 * Parses a stored call from JSON and later performs it by name. Loading checks the class and
 * method against the Registry, then leaves the target path to ParseRefPath. Invoke looks the
 * method up again on the live target, so the classes must be registered before templates that name
 * them are parsed.
 */
#include "engine/content/MethodCall.h"

#include <spdlog/spdlog.h>

#include "engine/content/Registry.h"

namespace engine {

bool MethodCall::Invoke() const {
    Component* target = Target.Get();
    // A target waiting to be destroyed counts as gone, even though its pointer still works.
    if (!target || target->IsDestroyPending()) {
        spdlog::warn("call of '{}': the target no longer exists", Method);
        return false;
    }
    return Registry::Invoke(*target, Method, Arg);
}

namespace codec_detail {

namespace {
class Codec final : public TypeCodec {
public:
    std::string TypeName() const override { return "method call"; }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        auto& call = *static_cast<MethodCall*>(target);
        if (!v.is_object()) return ctx.Fail("expected {\"target\", \"method\", \"arg\"}, got " + JsonKind(v));
        for (auto& [key, value] : v.items())
            if (key != "target" && key != "method" && key != "arg")
                return ctx.Fail("unknown key '" + key + "' in a method call");
        const auto t = v.find("target");
        const auto m = v.find("method");
        if (t == v.end() || !t->is_string() || m == v.end() || !m->is_string())
            return ctx.Fail("a method call needs \"target\" and \"method\" strings");
        const std::string path = t->get<std::string>();
        // In "../Panel#GamePlay" the mark is at index 8, so the class name is "GamePlay".
        const size_t hash = path.find('#');
        if (hash == std::string::npos) return ctx.Fail("a method call target names its class: \"path#Class\"");
        const std::string className = path.substr(hash + 1);
        const ClassInfo* info = Registry::Find(className);
        if (!info) return ctx.Fail("unknown component class '" + className + "'");
        call.Method = m->get<std::string>();
        // The search includes base classes, so an inherited method is accepted.
        if (!info->FindMethod(call.Method))
            return ctx.Fail("class " + className + " has no method '" + call.Method + "'");
        call.Arg.clear();
        if (auto a = v.find("arg"); a != v.end()) {
            // Strings are stored without their JSON quotes, while numbers and booleans keep their
            // JSON text, so 1.5 becomes "1.5". A null or missing arg leaves the text empty.
            if (a->is_string()) call.Arg = a->get<std::string>();
            else if (a->is_number() || a->is_boolean()) call.Arg = a->dump();
            else if (!a->is_null()) return ctx.Fail("a method call's arg is a string or a number");
        }
        PendingRef ref;
        // Target is a Ref<Component>, so any component type fits the slot.
        ref.Accepts = [](const Component*) { return true; };
        ref.TypeName = "Component";
        ParseContext::Scope scope(ctx, "target");
        return ParseRefPath(*t, &call.Target, std::move(ref), ctx);
    }
    void VisitRefs(void* target, const RefVisitor& fn) const override { fn(static_cast<MethodCall*>(target)->Target); }
    bool HasRefs() const override { return true; }
};
}  // namespace

// The codec class is local to this translation unit; ExternalCodec<MethodCall> reaches it through
// this function.
const TypeCodec& MethodCallCodec() {
    static const Codec codec;
    return codec;
}

}  // namespace codec_detail
}  // namespace engine
