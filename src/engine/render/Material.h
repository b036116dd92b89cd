#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

// One pass of a layered material: a texture drawn over the layers before it, its alpha
// multiplied by a mask texture's alpha and by the drawing's own shape. Sprite space uses
// the drawing's uvs (the whole texture for a texture other than the drawing's own); View
// space stretches the texture over what the camera sees (a capture of the same camera).
struct MaterialLayer {
    enum class Space { Sprite, View };
    std::string Texture;                 // property name; "" = the drawing's own texture
    std::string Mask;                    // property whose alpha multiplies this layer; "" = none
    Space TextureSpace = Space::Sprite;
    Space MaskSpace = Space::Sprite;
    bool ClipToShape = true;             // only where the drawing's own texture is opaque
};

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

    // Layers replace the plain draw (the painting shaders): empty = draw "_MainTex" or the
    // drawing's own texture. A layer whose texture property is unset is skipped.
    void SetLayers(std::vector<MaterialLayer> layers);
    const std::vector<MaterialLayer>& Layers() const { return _layers; }

    // Bumped on every change.
    uint64_t Version() const { return _version; }

private:
    std::string _name;
    std::string _shader;
    std::map<std::string, TexturePtr, std::less<>> _textures;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    std::vector<MaterialLayer> _layers;
    uint64_t _version = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
