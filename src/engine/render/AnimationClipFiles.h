#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Where clips, animator controllers, skeletons and effect data are read from: resource
// paths ("Skeletons/Demo/Demo") name JSON files under a content root (the build's content
// folder unless changed; tests point it at fixtures).
class AnimationClipFiles {
public:
    static const std::string& ContentRoot();
    static void SetContentRoot(std::string root);
    // The file of a resource path: <root>/<path>.json (a path already ending in .json is kept).
    static std::string FileOf(const std::string& resourcePath);
    // The parsed file, or nothing with a reason in `error` (missing, unreadable, malformed,
    // or a path that climbs out of the root).
    static std::optional<nlohmann::ordered_json> ReadJson(const std::string& resourcePath, std::string& error);
};

}  // namespace engine
