/*
 * Keeps the process-wide tables of component classes, structs, enums and resource resolvers, and
 * answers lookups by name or by C++ type. Class queries walk from the derived class up through
 * Base(), so the nearest declaration of a name wins. Calling a method goes from the component's
 * dynamic type to its ClassInfo, then to the MethodInfo whose stored function is run. The tables
 * have no locking, so registration must not overlap with lookups on other threads.
 */
#include "engine/content/Registry.h"

#include <spdlog/spdlog.h>

#include <map>
#include <unordered_map>

namespace engine {

namespace {

struct Store {
    // Owns the class descriptions. std::less<> allows lookup by string_view without building a
    // string.
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> ByName;
    // Points into the objects owned by ByName. They are held by unique_ptr, so their addresses
    // stay valid as the tables grow.
    std::unordered_map<std::type_index, const ClassInfo*> ByType;
    std::unordered_map<std::type_index, std::unique_ptr<StructInfo>> Structs;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> Enums;
    std::unordered_map<std::type_index, std::unique_ptr<ResourceResolver>> Resolvers;
};

Store& TheStore() {
    // Built on the first call, so it is ready however early registration starts.
    static Store store;
    return store;
}

}  // namespace

namespace registry_lookup {
const StructInfo* FindStruct(std::type_index type) {
    auto& s = TheStore().Structs;
    auto it = s.find(type);
    return it == s.end() ? nullptr : it->second.get();
}
const EnumInfo* FindEnum(std::type_index type) {
    auto& s = TheStore().Enums;
    auto it = s.find(type);
    return it == s.end() ? nullptr : it->second.get();
}
const ResourceResolver* FindResolver(std::type_index type) {
    auto& s = TheStore().Resolvers;
    auto it = s.find(type);
    return it == s.end() ? nullptr : it->second.get();
}
}  // namespace registry_lookup

const FieldInfo* StructInfo::FindField(std::string_view name) const {
    for (auto& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

const ClassInfo* ClassInfo::Base() const {
    // Only a successful lookup is kept. A base registered after its derived class is therefore
    // still found on a later call.
    if (!_baseCache && BaseType) _baseCache = Registry::Find(*BaseType);
    return _baseCache;
}

const FieldInfo* ClassInfo::FindField(std::string_view name, const ClassInfo** owner) const {
    for (const ClassInfo* c = this; c; c = c->Base())
        for (auto& f : c->Fields)
            if (f.Name == name) {
                // The owner is written only on success; when nothing matches, the caller's pointer
                // keeps its earlier value.
                if (owner) *owner = c;
                return &f;
            }
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->Base())
        for (auto& m : c->Methods)
            if (m.Name == name) return &m;
    return nullptr;
}

// Comparing addresses is enough because each registered type has one ClassInfo. A class counts as
// being itself, and the walk stops at a base that is not registered.
bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->Base())
        if (c == &other) return true;
    return false;
}

void ClassInfo::VisitRefs(Component& c, const RefVisitor& fn) const {
    // Bases first, so the order matches the order fields are declared in.
    if (const ClassInfo* base = Base()) base->VisitRefs(c, fn);
    void* self = nullptr;
    for (auto& f : Fields)
        if (f.Codec->HasRefs()) {
            // Each class in the chain converts the component with its own Self, because Access
            // expects a pointer to the declaring type and a base part may sit at a different
            // address. The conversion is done once, and only if some field holds references.
            if (!self) self = Self(c);
            f.Codec->VisitRefs(f.Access(self), fn);
        }
}

bool ClassInfo::HasRefs() const {
    for (const ClassInfo* c = this; c; c = c->Base())
        for (auto& f : c->Fields)
            if (f.Codec->HasRefs()) return true;
    return false;
}

const ClassInfo* Registry::AddClass(std::unique_ptr<ClassInfo> info) {
    Store& s = TheStore();
    // Only the name is checked here; Registry::Add has already returned early for a type that is
    // registered. On a clash the new description is dropped and nothing is stored.
    if (auto it = s.ByName.find(info->Name); it != s.ByName.end()) {
        spdlog::error("component class name '{}' is already registered for another type", info->Name);
        return nullptr;
    }
    // Taken before ownership moves into ByName, since `info` is empty afterwards.
    const ClassInfo* raw = info.get();
    s.ByType[raw->Type] = raw;
    s.ByName.emplace(raw->Name, std::move(info));
    return raw;
}

void Registry::AddStructInfo(std::type_index type, std::unique_ptr<StructInfo> info) {
    // Registering a type again replaces and frees the earlier description, so pointers from
    // FindStruct must not be kept across that. Enums and resolvers behave the same way.
    TheStore().Structs[type] = std::move(info);
}

void Registry::AddEnumInfo(std::type_index type, std::unique_ptr<EnumInfo> info) {
    TheStore().Enums[type] = std::move(info);
}

void Registry::SetResolverInfo(std::type_index type, std::unique_ptr<ResourceResolver> r) {
    TheStore().Resolvers[type] = std::move(r);
}

const ClassInfo* Registry::Find(std::string_view name) {
    auto& m = TheStore().ByName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::Find(std::type_index type) {
    auto& m = TheStore().ByType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

// Uses the exact dynamic type: an unregistered subclass gives null even when its base is
// registered.
const ClassInfo* Registry::ClassOf(const Component& c) { return Find(std::type_index(typeid(c))); }

std::unique_ptr<Component> Registry::Create(std::string_view name) {
    const ClassInfo* info = Find(name);
    // Create is empty for abstract classes and for those without a default constructor; these give
    // null, as an unknown name does.
    return info && info->Create ? info->Create() : nullptr;
}

std::vector<std::string> Registry::ClassNames() {
    std::vector<std::string> out;
    // ByName is an ordered map, so the names come out sorted.
    for (auto& [name, info] : TheStore().ByName) out.push_back(name);
    return out;
}

void Registry::VisitRefs(Component& c, const RefVisitor& fn) {
    if (const ClassInfo* info = ClassOf(c)) info->VisitRefs(c, fn);
}

bool Registry::HasMethod(const Component& c, std::string_view method) {
    const ClassInfo* info = ClassOf(c);
    return info && info->FindMethod(method);
}

bool Registry::Invoke(Component& c, std::string_view method, const std::string& arg) {
    const ClassInfo* info = ClassOf(c);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) {
        spdlog::warn("no method '{}' on component {} of '{}'", method, c.ClassName(),
                     c.NodePtr() ? c.NodePtr()->Path() : std::string("?"));
        return false;
    }
    m->Call(c, arg);
    return true;
}

bool Registry::Invoke(Node& node, std::string_view className, std::string_view method, const std::string& arg) {
    const ClassInfo* wanted = Find(className);
    if (!wanted) {
        spdlog::warn("Invoke: unknown component class '{}'", className);
        return false;
    }
    for (auto& c : node.Components()) {
        if (c->IsDestroyPending()) continue;
        const ClassInfo* info = ClassOf(*c);
        // The first matching component decides the result. If it lacks the method the call fails,
        // and later components of the same class are not tried.
        if (info && info->IsA(*wanted)) return Invoke(*c, method, arg);
    }
    spdlog::warn("Invoke: no {} on '{}'", className, node.Path());
    return false;
}

int Registry::InvokeOnNode(Node& node, std::string_view method, const std::string& arg) {
    // A method may add or destroy components: pick the targets first, call those still alive.
    std::vector<std::pair<Ref<Component>, const MethodInfo*>> targets;
    for (auto& c : node.Components()) {
        if (c->IsDestroyPending()) continue;
        const ClassInfo* info = ClassOf(*c);
        // The method is stored beside a Ref rather than a raw pointer, so the loop below can tell
        // whether its component still exists.
        if (const MethodInfo* m = info ? info->FindMethod(method) : nullptr) targets.emplace_back(c.get(), m);
    }
    int called = 0;
    for (auto& [ref, m] : targets)
        if (Component* c = ref.Get(); c && !c->IsDestroyPending()) {
            m->Call(*c, arg);
            ++called;
        }
    return called;
}

}  // namespace engine
