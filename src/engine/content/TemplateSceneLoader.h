#pragma once
#include <string>

namespace engine {

class World;

// Scenes are templates: World::LoadScene("GamePlay") instantiates "Scenes/GamePlay" as a
// root of the new scene.
class TemplateSceneLoader {
public:
    static void Install(World& world, std::string folder = "Scenes");
};

}  // namespace engine
