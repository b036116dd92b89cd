#pragma once
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

// Shared materials by name, so every template and script naming "Materials/DressCustom3"
// draws with the same object: the first request creates it (default shader, no textures).
class MaterialLibrary {
public:
    static MaterialPtr Get(std::string_view name);
    // Null when never requested.
    static MaterialPtr Find(std::string_view name);
    static void Clear();
};

}  // namespace engine
