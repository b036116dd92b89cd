/*
 * Gives the world a callback that loads "folder/name" as a template, builds it and has the world
 * adopt the result. A failed load is logged and returns false, before anything is built.
 */
#include "engine/content/TemplateSceneLoader.h"

#include <spdlog/spdlog.h>

#include "engine/content/Resources.h"
#include "engine/scene/World.h"

namespace engine {

void TemplateSceneLoader::Install(World& world, std::string folder) {
    world.SetSceneLoader([folder = std::move(folder)](World& w, const std::string& name) {
        std::string error;
        auto blueprint = Resources::Load(folder + "/" + name, error);
        if (!blueprint) {
            spdlog::error("scene '{}' cannot be loaded: {}", name, error);
            return false;
        }
        return w.Adopt(blueprint->Build()) != nullptr;
    });
}

}  // namespace engine
