#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

// Shared drawing settings with named texture and colour properties ("_MainTex", "_Color",
// ...). Sprites and skeleton models that draw with a material show its "_MainTex" in place
// of their own texture (when set) and multiply by its "_Color", so changing a property
// changes everything drawn with the material from the next frame on.
class Material {
public:
    static constexpr const char* MAIN_TEX = "_MainTex";
    static constexpr const char* COLOR = "_Color";

    explicit Material(std::string name = "Material", std::string shader = "Sprites/Default");
    static std::shared_ptr<Material> Create(std::string name = "Material", std::string shader = "Sprites/Default");
    // A copy with its own properties (what instantiating a material gives).
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return _name; }
    const std::string& Shader() const { return _shader; }
    void SetShader(std::string shader);

    void SetTexture(std::string_view property, TexturePtr texture);
    // Null when unset or set to null.
    TexturePtr GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const;
    TexturePtr MainTexture() const { return GetTexture(MAIN_TEX); }
    void SetMainTexture(TexturePtr texture) { SetTexture(MAIN_TEX, std::move(texture)); }

    void SetColor(std::string_view property, Color color);
    Color GetColor(std::string_view property, Color fallback = Color::White()) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0) const;

    // Bumped on every change.
    uint64_t Version() const { return _version; }

private:
    std::string _name;
    std::string _shader;
    std::map<std::string, TexturePtr, std::less<>> _textures;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    uint64_t _version = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
