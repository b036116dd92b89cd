/*
 * Keeps one map from name to material for the whole program, built on first use; Get fills it,
 * Find only looks, and Clear empties it.
 */
#include "engine/render/MaterialLibrary.h"

#include <map>

namespace engine {

namespace {
// The transparent std::less<> lets a string_view be looked up without building a string.
std::map<std::string, MaterialPtr, std::less<>>& Materials() {
    static std::map<std::string, MaterialPtr, std::less<>> all;
    return all;
}
}  // namespace

MaterialPtr MaterialLibrary::Get(std::string_view name) {
    auto& all = Materials();
    if (auto it = all.find(name); it != all.end()) return it->second;
    auto m = Material::Create(std::string(name));
    all.emplace(std::string(name), m);
    return m;
}

MaterialPtr MaterialLibrary::Find(std::string_view name) {
    auto& all = Materials();
    auto it = all.find(name);
    return it == all.end() ? nullptr : it->second;
}

void MaterialLibrary::Clear() { Materials().clear(); }

}  // namespace engine
