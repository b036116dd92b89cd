/*
 * Turns JSON values into typed C++ fields through small codec objects that hold no state of their
 * own. CodecFor tests the type at compile time and returns one shared codec; a codec for a list
 * asks CodecFor again for its elements, so nested types work by recursion. Parse gets an untyped
 * pointer to the field, casts it back to the type the codec was picked for, and reports a mismatch
 * through ctx.Fail. References are parsed from paths and handed to ParseRefPath with the address
 * of their slot, so code that overwrites such a slot first calls ctx.Forget on it. VisitRefs and
 * HasRefs let callers reach references nested inside lists and structs.
 */
#pragma once
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/content/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"

// Field codecs: how each supported C++ field type is read from a template.
// CodecFor<T>() picks the codec by type at registration, so a field of an unsupported
// type is a compile error or, for plain structs and resource handles, a load-time error
// naming the type when no description or resolver was registered for it.

namespace engine {

// Declared ahead because VectorCodec calls it for its element type, while the definition needs
// every codec class to exist first.
template <class T> const TypeCodec& CodecFor();

namespace codec_detail {

std::string JsonKind(const ordered_json& v);
bool ParseColor(const ordered_json& v, Color& out, ParseContext& ctx);
// The caller supplies room for maxCount floats. Vec2 asks for exactly 2, Vec3 for 2 or 3.
bool ParseVec(const ordered_json& v, float* out, size_t minCount, size_t maxCount, ParseContext& ctx);
// The slot is passed by address, so the field must not move while its reference is still pending.
bool ParseRefPath(const ordered_json& v, RefBase* slot, PendingRef ref, ParseContext& ctx);
bool ParseStruct(const StructInfo& info, const ordered_json& v, void* target, ParseContext& ctx);
void VisitStructRefs(const StructInfo& info, void* target, const RefVisitor& fn);
bool StructHasRefs(const StructInfo& info);
// `info` may be null: EnumCodec passes on the lookup result unchecked. The value comes back
// widened to long long, and the caller checks that it fits the enum's own storage.
bool ParseEnum(const EnumInfo* info, const char* typeName, const ordered_json& v, long long& out,
               ParseContext& ctx);

template <class T> struct IsVector : std::false_type {};
// Matches a vector with any allocator; VectorCodec itself casts to the default-allocator vector of
// the element type.
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
// Also exposes the pointed-to type, which CodecFor needs to tell node references from component
// references.
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };

template <class T>
class IntCodec final : public TypeCodec {
public:
    std::string TypeName() const override { return "int"; }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        // Signed and unsigned JSON integers are brought to one wide type so a single range test
        // serves every T. Reading an unsigned value as long long would turn large ones negative. A
        // float counts only when it is whole: 3.0 is taken as 3, 3.5 fails.
        long double n;
        if (v.is_number_integer()) n = v.is_number_unsigned() ? (long double)v.get<unsigned long long>()
                                                             : (long double)v.get<long long>();
        else if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) n = v.get<double>();
        else return ctx.Fail("expected an integer, got " + JsonKind(v));
        // Tested before the cast, which would otherwise wrap silently: for an 8-bit unsigned
        // field, 300 exceeds 255 and fails instead of being stored as 44.
        if (n < (long double)std::numeric_limits<T>::min() || n > (long double)std::numeric_limits<T>::max())
            return ctx.Fail("integer out of range");
        *static_cast<T*>(target) = static_cast<T>(n);
        return true;
    }
};

template <class T>
class FloatCodec final : public TypeCodec {
public:
    std::string TypeName() const override { return "float"; }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        // Whole numbers pass too, so a template may write 2 for 2.0.
        if (!v.is_number()) return ctx.Fail("expected a number, got " + JsonKind(v));
        *static_cast<T*>(target) = v.get<T>();
        return true;
    }
};

class BoolCodec final : public TypeCodec {
public:
    std::string TypeName() const override { return "bool"; }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        // There is no conversion from other kinds: 0, 1 and "true" all fail.
        if (!v.is_boolean()) return ctx.Fail("expected true or false, got " + JsonKind(v));
        *static_cast<bool*>(target) = v.get<bool>();
        return true;
    }
};

class StringCodec final : public TypeCodec {
public:
    std::string TypeName() const override { return "string"; }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        if (!v.is_string()) return ctx.Fail("expected a string, got " + JsonKind(v));
        *static_cast<std::string*>(target) = v.get<std::string>();
        return true;
    }
};

class Vec2Codec final : public TypeCodec {
public:
    std::string TypeName() const override { return "Vec2"; }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        // Parsed into a local array, so a failed parse leaves the field as it was.
        float f[2] = {0, 0};
        if (!ParseVec(v, f, 2, 2, ctx)) return false;
        *static_cast<Vec2*>(target) = {f[0], f[1]};
        return true;
    }
};

class Vec3Codec final : public TypeCodec {
public:
    std::string TypeName() const override { return "Vec3"; }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        // The zeros matter because two numbers are enough here: a component that ParseVec does not
        // write is stored as 0.
        float f[3] = {0, 0, 0};
        if (!ParseVec(v, f, 2, 3, ctx)) return false;
        *static_cast<Vec3*>(target) = {f[0], f[1], f[2]};
        return true;
    }
};

class ColorCodec final : public TypeCodec {
public:
    std::string TypeName() const override { return "Color"; }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        // ParseColor writes straight into the field, with no local copy in between as the vector
        // codecs have.
        return ParseColor(v, *static_cast<Color*>(target), ctx);
    }
};

template <class E>
class EnumCodec final : public TypeCodec {
public:
    std::string TypeName() const override {
        // Looked up on each call rather than kept, so an enum may be registered after the fields
        // that use it. Without a registration the name falls back to the compiler's type name.
        const EnumInfo* info = registry_lookup::FindEnum(typeid(E));
        return info ? info->Name : std::string("enum ") + typeid(E).name();
    }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        long long n = 0;
        const EnumInfo* info = registry_lookup::FindEnum(typeid(E));
        if (!ParseEnum(info, typeid(E).name(), v, n, ctx)) return false;
        using U = std::underlying_type_t<E>;
        // The upper bound is compared as unsigned because the maximum of a 64-bit unsigned type
        // does not fit in long long. The n > 0 guard keeps negative values out of that conversion,
        // where they would become huge. With 8-bit unsigned storage, -1 fails the first test and
        // 300 the second.
        if (n < (long long)std::numeric_limits<U>::min() || (n > 0 && (unsigned long long)n > (unsigned long long)std::numeric_limits<U>::max()))
            return ctx.Fail("enum value out of range");
        *static_cast<E*>(target) = static_cast<E>(n);
        return true;
    }
};

template <class E>
class VectorCodec final : public TypeCodec {
public:
    std::string TypeName() const override { return "list of " + CodecFor<E>().TypeName(); }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        if (!v.is_array()) return ctx.Fail("expected a list, got " + JsonKind(v));
        auto& list = *static_cast<std::vector<E>*>(target);
        const TypeCodec& element = CodecFor<E>();
        // Must run while the old elements still exist: the assign below overwrites or frees them,
        // and anything ctx remembers by their addresses would then refer to dead slots.
        if (element.HasRefs())
            for (auto& e : list) element.VisitRefs(&e, [&](RefBase& r) { ctx.Forget(&r); });
        // Sized once before parsing so element addresses (and their pending references) stay put.
        list.assign(v.size(), E{});
        for (size_t i = 0; i < v.size(); ++i) {
            // Lives for one turn of the loop, so the label "[2]" applies only while element 2 is
            // parsed.
            ParseContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
            // Elements are parsed in place, so after a failure the list keeps its new size, with
            // the elements after i at their defaults.
            if (!element.Parse(v[i], &list[i], ctx)) return false;
        }
        return true;
    }
    void VisitRefs(void* target, const RefVisitor& fn) const override {
        const TypeCodec& element = CodecFor<E>();
        // The visitor gets references into the vector's own storage, valid only until the list is
        // resized.
        for (auto& e : *static_cast<std::vector<E>*>(target)) element.VisitRefs(&e, fn);
    }
    bool HasRefs() const override { return CodecFor<E>().HasRefs(); }
};

// std::vector<bool> packs its values as bits, so there is no bool address to give an element codec
// as VectorCodec does. Values are collected one by one, and the field is replaced only once the
// whole list has parsed.
class BoolVectorCodec final : public TypeCodec {
public:
    std::string TypeName() const override { return "list of bool"; }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        if (!v.is_array()) return ctx.Fail("expected a list, got " + JsonKind(v));
        std::vector<bool> out;
        for (size_t i = 0; i < v.size(); ++i) {
            ParseContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
            if (!v[i].is_boolean()) return ctx.Fail("expected true or false, got " + JsonKind(v[i]));
            out.push_back(v[i].get<bool>());
        }
        *static_cast<std::vector<bool>*>(target) = std::move(out);
        return true;
    }
};

// Ref<Node>: a node path relative to the component's node.
class NodeRefCodec final : public TypeCodec {
public:
    std::string TypeName() const override { return "node reference"; }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        // Describes what the path must lead to. With WantsNode set, no Accepts test is needed.
        PendingRef ref;
        ref.WantsNode = true;
        ref.TypeName = "Node";
        return ParseRefPath(v, static_cast<Ref<Node>*>(target), std::move(ref), ctx);
    }
    void VisitRefs(void* target, const RefVisitor& fn) const override { fn(*static_cast<Ref<Node>*>(target)); }
    bool HasRefs() const override { return true; }
};

// Ref<T> for a component type: "path#Class", or "path" for the first T on that node.
template <class T>
class ComponentRefCodec final : public TypeCodec {
public:
    std::string TypeName() const override { return "component reference"; }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        PendingRef ref;
        // dynamic_cast lets classes derived from T pass as well. The lambda captures nothing; T is
        // fixed by the template, which lets the non-template ParseRefPath check a type it does not
        // know.
        ref.Accepts = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        ref.TypeName = typeid(T).name();
        return ParseRefPath(v, static_cast<Ref<T>*>(target), std::move(ref), ctx);
    }
    void VisitRefs(void* target, const RefVisitor& fn) const override { fn(*static_cast<Ref<T>*>(target)); }
    bool HasRefs() const override { return true; }
};

// Any other type: a registered plain struct (a JSON object), or a resource handle made
// from a path string by a registered resolver.
template <class T>
class CustomCodec final : public TypeCodec {
public:
    std::string TypeName() const override {
        // Structs are tried before resolvers, here and in Parse, so a type registered as both is
        // treated as a struct.
        if (auto* s = registry_lookup::FindStruct(typeid(T))) return s->Name;
        if (auto* r = registry_lookup::FindResolver(typeid(T))) return r->TypeName;
        return typeid(T).name();
    }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        if (auto* s = registry_lookup::FindStruct(typeid(T))) {
            // Comes before the reset below, since assigning T{} can destroy lists inside the
            // struct that hold reference slots. After the reset, a field ParseStruct does not
            // write has T's default instead of its earlier value.
            if (HasRefs()) VisitRefs(target, [&](RefBase& r) { ctx.Forget(&r); });
            *static_cast<T*>(target) = T{};
            return ParseStruct(*s, v, target, ctx);
        }
        if (auto* r = registry_lookup::FindResolver(typeid(T))) {
            // An explicit null means an empty handle and never reaches the resolver.
            if (v.is_null()) { *static_cast<T*>(target) = T{}; return true; }
            if (!v.is_string()) return ctx.Fail("expected a resource path, got " + JsonKind(v));
            std::string error;
            // The resolver fills a local value, so a failed load leaves the field's current handle
            // in place.
            T value{};
            if (!r->Resolve(v.get<std::string>(), &value, error))
                return ctx.Fail("cannot load " + r->TypeName + " '" + v.get<std::string>() + "'" +
                                (error.empty() ? "" : ": " + error));
            *static_cast<T*>(target) = std::move(value);
            return true;
        }
        return ctx.Fail(std::string("no struct description or resource resolver registered for type ") +
                        typeid(T).name());
    }
    void VisitRefs(void* target, const RefVisitor& fn) const override {
        if (auto* s = registry_lookup::FindStruct(typeid(T))) VisitStructRefs(*s, target, fn);
    }
    bool HasRefs() const override {
        // Depends on what is registered at the time of the call: a type without a struct
        // description, such as a resource handle, reports no references.
        auto* s = registry_lookup::FindStruct(typeid(T));
        return s && StructHasRefs(*s);
    }
};

// Types with a codec of their own elsewhere (MethodCall, TemplateRef) specialise this.
template <class T> struct ExternalCodec { static constexpr bool Exists = false; };

}  // namespace codec_detail

// Each codec is a function-local static, built on first use and kept until the program ends, so
// field descriptions can store a plain pointer to it. The order of the branches matters, because
// some types satisfy more than one test.
template <class T>
const TypeCodec& CodecFor() {
    using namespace codec_detail;
    // Comes first so a specialisation wins over every built-in rule. It must be visible before
    // CodecFor is first instantiated for that type.
    if constexpr (ExternalCodec<T>::Exists) {
        return ExternalCodec<T>::Get();
    } else if constexpr (std::is_same_v<T, bool>) {
        // bool is also an integral type. Were it tested after the integers, IntCodec would take
        // it, accepting 0 and 1 and refusing true.
        static const BoolCodec codec; return codec;
    } else if constexpr (std::is_integral_v<T>) {
        static const IntCodec<T> codec; return codec;
    } else if constexpr (std::is_floating_point_v<T>) {
        static const FloatCodec<T> codec; return codec;
    } else if constexpr (std::is_enum_v<T>) {
        static const EnumCodec<T> codec; return codec;
    } else if constexpr (std::is_same_v<T, std::string>) {
        static const StringCodec codec; return codec;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        static const Vec2Codec codec; return codec;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        static const Vec3Codec codec; return codec;
    } else if constexpr (std::is_same_v<T, Color>) {
        static const ColorCodec codec; return codec;
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        // Has to precede the general vector case, since VectorCodec<bool> would not compile: the
        // address of list[i] is not a bool pointer.
        static const BoolVectorCodec codec; return codec;
    } else if constexpr (IsVector<T>::value) {
        static const VectorCodec<typename T::value_type> codec; return codec;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if constexpr (std::is_same_v<Target, Node>) {
            static const NodeRefCodec codec; return codec;
        } else {
            // ComponentRefCodec tests candidates by dynamic_cast from Component, so other targets
            // are stopped at compile time.
            static_assert(std::is_base_of_v<Component, Target>, "Ref fields point at nodes or components");
            static const ComponentRefCodec<Target> codec; return codec;
        }
    } else {
        // CustomCodec resets the field by assigning T{}, which needs both properties.
        static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                      "field types must be default constructible and copyable");
        static const CustomCodec<T> codec; return codec;
    }
}

}  // namespace engine
