#pragma once
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/TypeCodec.h"

namespace engine {

// One registered field: its JSON key, how its C++ type is read, and how to reach it
// from the object that owns it (a component of the class, or a struct).
struct FieldInfo {
    std::string Name;
    const TypeCodec* Codec = nullptr;
    std::function<void*(void*)> Access;
};

// A plain struct usable as a field value: a JSON object with these keys.
struct StructInfo {
    std::string Name;
    std::vector<FieldInfo> Fields;
    const FieldInfo* FindField(std::string_view name) const;
};

// Names of an enumeration's values; templates may give a value by name or by number.
struct EnumInfo {
    std::string Name;
    std::vector<std::pair<std::string, long long>> Values;
};

// Turns a resource path into a typed handle (a sprite, a clip...). Plugged in by the
// subsystem that owns the resource type.
struct ResourceResolver {
    std::string TypeName;
    std::function<bool(const std::string& path, void* out, std::string& error)> Resolve;
};

// Look-ups the field codecs make while a template is read (implemented by Registry).
namespace registry_lookup {
const StructInfo* FindStruct(std::type_index type);
const EnumInfo* FindEnum(std::type_index type);
const ResourceResolver* FindResolver(std::type_index type);
}  // namespace registry_lookup

}  // namespace engine
