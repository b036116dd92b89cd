#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/scene/Object.h"

namespace engine {

using ordered_json = nlohmann::ordered_json;
class Component;

// A reference written in a template, waiting to be resolved once the whole node tree
// of the template is known.
struct PendingRef {
    std::string Path;                         // "../Body", "Center#Item", "/Canvas/Panel"
    bool WantsNode = false;                   // Ref<Node> (no "#Class" part allowed)
    bool (*Accepts)(const Component*) = nullptr;  // component refs: is the target a T?
    const char* TypeName = "";                // for messages
    std::string Where;                        // field path inside the component, for messages
    // Already resolved (a value inherited from an included template): node and component
    // index in the blueprint; ResolvedNode -2 means "resolve Path".
    int ResolvedNode = -2;
    int ResolvedComponent = -1;
};

// State of parsing the field values of one component (or struct) from JSON.
class ParseContext {
public:
    // Records the first error; returns false so codecs can `return ctx.Fail(...)`.
    bool Fail(std::string message);
    const std::string& Error() const { return _error; }

    // Field path for messages ("Items[2].Target").
    const std::string& Where() const { return _where; }
    class Scope {
    public:
        Scope(ParseContext& ctx, std::string_view part);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    private:
        ParseContext& _ctx;
        size_t _length;
    };

    // A reference slot inside the prototype being parsed, and what it should point at.
    void AddRef(RefBase* slot, PendingRef ref);
    // Slots about to be overwritten (a list being replaced) forget their pending value.
    void Forget(RefBase* slot) { _refs.erase(slot); }
    std::unordered_map<RefBase*, PendingRef>& Refs() { return _refs; }

private:
    std::string _error;
    std::string _where;
    std::unordered_map<RefBase*, PendingRef> _refs;
};

using RefVisitor = std::function<void(RefBase&)>;

// Reads one C++ field type from JSON and walks the references it holds. One instance
// per type, made by CodecFor<T>() (engine/content/Codecs.h).
class TypeCodec {
public:
    virtual ~TypeCodec() = default;
    virtual std::string TypeName() const = 0;
    // Parses `value` into the object of this codec's type at `target`.
    virtual bool Parse(const ordered_json& value, void* target, ParseContext& ctx) const = 0;
    // Calls `fn` for every reference inside the object at `target`, in a fixed order.
    virtual void VisitRefs(void* /*target*/, const RefVisitor& /*fn*/) const {}
    virtual bool HasRefs() const { return false; }
};

}  // namespace engine
