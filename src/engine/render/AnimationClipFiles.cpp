/*
 * Turns resource paths into file names under one process-wide content root and reads those files
 * as JSON. ReadJson reports a bad path, a missing file or malformed text through `error` and an
 * empty result. Changing the root affects later lookups only.
 */
#include "engine/render/AnimationClipFiles.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::string& Root() {
    static std::string root = PLAYHOUSE_CONTENT_DIR;
    return root;
}
}  // namespace

const std::string& AnimationClipFiles::ContentRoot() { return Root(); }

void AnimationClipFiles::SetContentRoot(std::string root) { Root() = std::move(root); }

// The extension is optional: "Egg/Crack" and "Egg/Crack.json" name the same file.
std::string AnimationClipFiles::FileOf(const std::string& resourcePath) {
    const bool hasExt = resourcePath.size() >= 5 && resourcePath.compare(resourcePath.size() - 5, 5, ".json") == 0;
    return Root() + "/" + resourcePath + (hasExt ? "" : ".json");
}

std::optional<nlohmann::ordered_json> AnimationClipFiles::ReadJson(const std::string& resourcePath,
                                                                   std::string& error) {
    // Resource paths are relative names inside the content folder, never a way out of it.
    if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.find("..") != std::string::npos) {
        error = "not a resource path";
        return std::nullopt;
    }
    std::ifstream in(FileOf(resourcePath), std::ios::binary);
    if (!in) {
        error = "no file " + FileOf(resourcePath);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value to
    // test for.
    auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        error = "malformed JSON in " + FileOf(resourcePath);
        return std::nullopt;
    }
    return json;
}

}  // namespace engine
