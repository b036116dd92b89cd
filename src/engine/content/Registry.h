#pragma once
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// The component registry: class name -> factory, fields and named methods.
//
// A component describes itself with a public static Describe function; being a member,
// it can name private fields:
//
//     class Item : public engine::ComponentT<Item> {
//     public:
//         int Level = 0;
//         static void Describe(engine::ClassBuilder<Item>& c) {
//             c.Field("Level", &Item::Level)
//              .Field("_center", &Item::_center)          // Ref<Node>
//              .Method("OnClick", &Item::OnClick);
//         }
//     private:
//         engine::Ref<engine::Node> _center;
//     };
//     class DollController : public engine::ComponentT<DollController, Item> {
//         static void Describe(engine::ClassBuilder<DollController>& c) { c.Base<Item>() ... }
//     };
//
// Each module registers its classes in one explicit function that the app calls at
// start-up (no static registrar objects: the linker drops unreferenced objects of a
// static library, and the order would be unspecified):
//
//     void RegisterRoomComponents() {
//         PLAYHOUSE_REGISTER_COMPONENT(Item);
//         PLAYHOUSE_REGISTER_COMPONENT(DollController);
//         engine::Registry::AddEnum<ITEM_DATA_TYPE>("ITEM_DATA_TYPE", {{"DOLL", ITEM_DATA_TYPE::DOLL}, ...});
//     }
//
// Registering the same type twice is a no-op, so RegisterAll functions may run more than
// once (tests call them in every fixture).

namespace engine {

struct MethodInfo {
    std::string Name;
    // The argument text of an animation event or button call ("" when none); methods
    // taking int or float get it converted.
    std::function<void(Component&, const std::string& arg)> Call;
};

struct ClassInfo {
    std::string Name;
    std::type_index Type = typeid(void);
    std::function<std::unique_ptr<Component>()> Create;  // empty for abstract classes
    void* (*Self)(Component&) = nullptr;                 // the component as the class's own type
    std::vector<FieldInfo> Fields;
    std::vector<MethodInfo> Methods;
    std::optional<std::type_index> BaseType;
    mutable const ClassInfo* _baseCache = nullptr;  // found once, then kept (classes are never removed)

    // The registered base class (Base<B>() in Describe), or null.
    const ClassInfo* Base() const;
    // A field of this class or of a base; `owner` is the class that declared it.
    const FieldInfo* FindField(std::string_view name, const ClassInfo** owner = nullptr) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    bool IsA(const ClassInfo& other) const;
    // Every reference held by registered fields of `c`, in declaration order (bases first).
    void VisitRefs(Component& c, const RefVisitor& fn) const;
    bool HasRefs() const;
};

// Collects field descriptors of a class or struct T.
template <class T>
class FieldList {
public:
    explicit FieldList(std::vector<FieldInfo>& out) : _out(out) {}
    template <class M, class C>
    void AddField(std::string name, M C::* member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "field of another class");
        M T::* m = member;
        _out.push_back({std::move(name), &CodecFor<M>(), [m](void* owner) -> void* {
                            return &(static_cast<T*>(owner)->*m);
                        }});
    }

private:
    std::vector<FieldInfo>& _out;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : _info(info), _fields(info.Fields) {}

    template <class M, class C>
    ClassBuilder& Field(std::string name, M C::* member) {
        _fields.AddField(std::move(name), member);
        return *this;
    }
    // Fields and methods of a registered base class apply to this class too.
    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base class");
        _info.BaseType = std::type_index(typeid(B));
        return *this;
    }
    template <class C, class... Args>
    ClassBuilder& Method(std::string name, void (C::*fn)(Args...)) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "method of another class");
        static_assert(sizeof...(Args) <= 1, "methods take no argument or one (string, int or float)");
        _info.Methods.push_back({std::move(name), [fn](Component& c, const std::string& arg) {
                                     T& t = *static_cast<T*>(&c);
                                     if constexpr (sizeof...(Args) == 0) {
                                         (void)arg;
                                         (t.*fn)();
                                     } else {
                                         (t.*fn)(ConvertArg<std::decay_t<Args>...>(arg));
                                     }
                                 }});
        return *this;
    }
    ClassBuilder& Method(std::string name, std::function<void(T&, const std::string&)> fn) {
        _info.Methods.push_back({std::move(name), [fn = std::move(fn)](Component& c, const std::string& arg) {
                                     fn(*static_cast<T*>(&c), arg);
                                 }});
        return *this;
    }

private:
    template <class A>
    static A ConvertArg(const std::string& arg) {
        if constexpr (std::is_same_v<A, std::string>) return arg;
        else if constexpr (std::is_same_v<A, int>) return arg.empty() ? 0 : std::atoi(arg.c_str());
        else if constexpr (std::is_same_v<A, float>) return arg.empty() ? 0.0f : std::strtof(arg.c_str(), nullptr);
        else static_assert(sizeof(A) == 0, "method argument must be string, int or float");
    }
    ClassInfo& _info;
    FieldList<T> _fields;
};

template <class S>
class StructBuilder {
public:
    explicit StructBuilder(StructInfo& info) : _fields(info.Fields) {}
    template <class M, class C>
    StructBuilder& Field(std::string name, M C::* member) {
        _fields.AddField(std::move(name), member);
        return *this;
    }

private:
    FieldList<S> _fields;
};

class Registry {
public:
    // Registers T under `name`, described by T::Describe(ClassBuilder<T>&) when present.
    // Returns null (and logs) when the name is taken by another type.
    template <class T>
    static const ClassInfo* Add(std::string name) {
        return Add<T>(std::move(name), [](ClassBuilder<T>& b) {
            if constexpr (requires { T::Describe(b); }) T::Describe(b);
        });
    }
    template <class T, class Describe>
    static const ClassInfo* Add(std::string name, Describe&& describe) {
        static_assert(std::is_base_of_v<Component, T>, "components only");
        if (const ClassInfo* existing = Find(std::type_index(typeid(T)))) return existing;
        auto info = std::make_unique<ClassInfo>();
        info->Name = std::move(name);
        info->Type = typeid(T);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->Create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info->Self = [](Component& c) -> void* { return static_cast<T*>(&c); };
        ClassBuilder<T> builder(*info);
        describe(builder);
        const ClassInfo* added = AddClass(std::move(info));
        if (added) RegisteredClassName<T>::Value = added->Name.c_str();
        return added;
    }

    template <class S>
    static void AddStruct(std::string name) {
        AddStruct<S>(std::move(name), [](StructBuilder<S>& b) {
            if constexpr (requires { S::Describe(b); }) S::Describe(b);
        });
    }
    template <class S, class Describe>
    static void AddStruct(std::string name, Describe&& describe) {
        auto info = std::make_unique<StructInfo>();
        info->Name = std::move(name);
        StructBuilder<S> builder(*info);
        describe(builder);
        AddStructInfo(typeid(S), std::move(info));
    }

    // Names of an enum's values, so templates may write "DOLL" as well as 1.
    template <class E>
    static void AddEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E>);
        auto info = std::make_unique<EnumInfo>();
        info->Name = std::move(name);
        for (auto& [n, v] : values) info->Values.emplace_back(n, static_cast<long long>(v));
        AddEnumInfo(typeid(E), std::move(info));
    }

    // Plugs in loading of a resource handle type H from a path (sprites, clips...). The
    // resolver runs once when a template is loaded; failure (false, with a message) makes
    // the template fail to load.
    template <class H>
    static void SetResourceResolver(std::string typeName,
                                    std::function<bool(const std::string& path, H& out, std::string& error)> fn) {
        auto r = std::make_unique<ResourceResolver>();
        r->TypeName = std::move(typeName);
        r->Resolve = [fn = std::move(fn)](const std::string& path, void* out, std::string& error) {
            return fn(path, *static_cast<H*>(out), error);
        };
        SetResolverInfo(typeid(H), std::move(r));
    }

    static const ClassInfo* Find(std::string_view name);
    static const ClassInfo* Find(std::type_index type);
    // The registered class of a component's dynamic type, or null.
    static const ClassInfo* ClassOf(const Component& c);
    static std::unique_ptr<Component> Create(std::string_view name);
    static std::vector<std::string> ClassNames();
    // Every reference in the registered fields of `c` (none for unregistered classes).
    static void VisitRefs(Component& c, const RefVisitor& fn);

    // Named methods (button clicks, animation events).
    static bool HasMethod(const Component& c, std::string_view method);
    static bool Invoke(Component& c, std::string_view method, const std::string& arg = {});
    // On the first component of `node` whose class is `className` (or derives from it).
    static bool Invoke(Node& node, std::string_view className, std::string_view method,
                       const std::string& arg = {});
    // On every component of `node` that has the method; returns how many were called.
    static int InvokeOnNode(Node& node, std::string_view method, const std::string& arg = {});

private:
    static const ClassInfo* AddClass(std::unique_ptr<ClassInfo> info);
    static void AddStructInfo(std::type_index type, std::unique_ptr<StructInfo> info);
    static void AddEnumInfo(std::type_index type, std::unique_ptr<EnumInfo> info);
    static void SetResolverInfo(std::type_index type, std::unique_ptr<ResourceResolver> r);
};

}  // namespace engine

// Registers a component under its own (unqualified) class name.
#define PLAYHOUSE_REGISTER_COMPONENT(T) ::engine::Registry::Add<T>(#T)
