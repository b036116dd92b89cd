/*
 * Stores a material's shader name, layers and named properties, each kind of property in its own
 * map. Every setter raises _version, even when the new value equals the old, so a reader can
 * compare versions to notice a change.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, std::string shader) : _name(std::move(name)), _shader(std::move(shader)) {}

std::shared_ptr<Material> Material::Create(std::string name, std::string shader) {
    return std::make_shared<Material>(std::move(name), std::move(shader));
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // The copy takes over all properties and layers, but counts its own changes from 1 again.
    copy->_version = 1;
    return copy;
}

void Material::SetShader(std::string shader) {
    _shader = std::move(shader);
    ++_version;
}

void Material::SetLayers(std::vector<MaterialLayer> layers) {
    _layers = std::move(layers);
    ++_version;
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
    // The map's transparent comparator finds a string_view directly; a std::string key is built
    // only when the property is first set.
    auto it = _textures.find(property);
    if (it == _textures.end()) _textures.emplace(std::string(property), std::move(texture));
    else it->second = std::move(texture);
    ++_version;
}

TexturePtr Material::GetTexture(std::string_view property) const {
    auto it = _textures.find(property);
    return it == _textures.end() ? nullptr : it->second;
}

// A property that was set to null counts as absent, the same as one never set.
bool Material::HasTexture(std::string_view property) const { return GetTexture(property) != nullptr; }

void Material::SetColor(std::string_view property, Color color) {
    auto it = _colors.find(property);
    if (it == _colors.end()) _colors.emplace(std::string(property), color);
    else it->second = color;
    ++_version;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    auto it = _colors.find(property);
    // The fallback is returned without being stored, so reading never adds a property.
    return it == _colors.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = _floats.find(property);
    if (it == _floats.end()) _floats.emplace(std::string(property), value);
    else it->second = value;
    ++_version;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = _floats.find(property);
    return it == _floats.end() ? fallback : it->second;
}

}  // namespace engine
