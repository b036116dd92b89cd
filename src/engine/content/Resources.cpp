/*
 * Finds, reads and caches JSON content below one root directory, and hands template JSON to
 * TemplateCompiler. A template request looks in the cache, checks the path, reads the file,
 * compiles it with its key on the Loading stack and caches the result; compiling an instance node
 * calls back into Load for the included template. Folder requests read index.json through LoadJson
 * and turn its names into paths, which LoadAll loads in order. Root, caches and stack live in one
 * static object without locking. Failures are not cached, so a later request reads the file again.
 */
#include "engine/content/Resources.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/content/TemplateCompiler.h"

#ifndef PLAYHOUSE_CONTENT_DIR
// Fallback when the build defines no directory. Being relative, it is resolved against the working
// directory of the process.
#define PLAYHOUSE_CONTENT_DIR "content"
#endif

namespace engine {

namespace {

struct Cache {
    std::filesystem::path Root = PLAYHOUSE_CONTENT_DIR;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    // Keys are resource paths without ".json".
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> Templates;
    std::map<std::string, std::shared_ptr<const ordered_json>, std::less<>> Json;
    std::vector<std::string> Loading;  // templates being compiled, to catch inclusion cycles
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Puts the cause in error, prefixed with label, and leaves logging to the caller. out is assigned
// only after the whole text has parsed.
bool ReadJsonFile(const std::filesystem::path& file, const std::string& label, ordered_json& out,
                  std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = label + ": file not found (" + file.string() + ")";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        out = ordered_json::parse(text.str());
    } catch (const ordered_json::parse_error& e) {
        error = label + ": malformed JSON: " + e.what();
        return false;
    }
    return true;
}

// index.json of a folder: the named list ("templates" or "assets") as strings.
bool FolderList(std::string_view folder, const char* key, std::vector<std::string>& names, std::string& error) {
    if (!Resources::IsValidPath(folder)) {
        error = "bad resource folder path '" + std::string(folder) + "'";
        return false;
    }
    const std::string label = std::string(folder) + "/index.json";
    // The index goes through the JSON cache, so an edit on disk is seen only after ClearCache or
    // SetContentRoot.
    auto index = Resources::LoadJson(std::string(folder) + "/index", &error);
    if (!index) return false;
    if (!index->is_object()) {
        error = label + ": must be an object";
        return false;
    }
    auto it = index->find(key);
    // A folder without this key has no such entries: the call succeeds and names stays empty.
    if (it == index->end()) return true;
    if (!it->is_array()) {
        error = label + ": \"" + key + "\" must be a list of names";
        return false;
    }
    // Used only to detect duplicates; names keeps the order of the file, which fixes the positions
    // LoadAll returns.
    std::set<std::string> seen;
    for (auto& n : *it) {
        if (!n.is_string() || !Resources::IsValidPath(n.get<std::string>())) {
            error = label + ": bad entry " + n.dump() + " in \"" + key + "\"";
            return false;
        }
        if (!seen.insert(n.get<std::string>()).second) {
            error = label + ": \"" + n.get<std::string>() + "\" is listed twice";
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    return true;
}

}  // namespace

// Cache keys are relative to the root, so entries read under the old root would otherwise answer
// for the new one.
void Resources::SetContentRoot(std::filesystem::path root) {
    TheCache().Root = std::move(root);
    ClearCache();
}

const std::filesystem::path& Resources::ContentRoot() { return TheCache().Root; }

// Releases only the cache's own references; a template a caller still holds stays alive. Loading
// is untouched because it tracks compilations in progress.
void Resources::ClearCache() {
    TheCache().Templates.clear();
    TheCache().Json.clear();
}

// Cuts off one part per round: "A/B" checks "A", then "B", and ends. "A//B" fails on its empty
// middle part. "A/" needs the check after the cut, because an empty remainder would end the loop
// as a success.
bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (slash != std::string_view::npos && path.empty()) return false;  // trailing '/'
    }
    return true;
}

// The extension is part of the path here, while Exists and LoadJson append ".json" themselves.
// Callers must be ready for an empty result.
std::filesystem::path Resources::AssetPath(std::string_view path) {
    if (!IsValidPath(path)) {
        spdlog::error("refused resource path '{}'", path);
        return {};
    }
    return ContentRoot() / std::filesystem::path(std::string(path));
}

bool Resources::Exists(std::string_view path) {
    if (!IsValidPath(path)) return false;
    std::error_code ec;
    // With the error_code overload, a file that cannot be queried counts as absent instead of
    // throwing.
    return std::filesystem::is_regular_file(ContentRoot() / (std::string(path) + ".json"), ec);
}

std::shared_ptr<const ordered_json> Resources::LoadJson(std::string_view path, std::string* error) {
    Cache& cache = TheCache();
    // Only paths that passed the check below are ever stored, so a hit needs no validation.
    if (auto it = cache.Json.find(path); it != cache.Json.end()) return it->second;
    std::string message;
    if (!IsValidPath(path)) {
        message = "bad resource path '" + std::string(path) + "'";
    } else {
        auto json = std::make_shared<ordered_json>();
        if (ReadJsonFile(ContentRoot() / (std::string(path) + ".json"), std::string(path) + ".json", *json, message)) {
            cache.Json.emplace(std::string(path), json);
            return json;
        }
    }
    spdlog::error("{}", message);
    if (error) *error = message;
    return nullptr;
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    std::string error;
    return Load(path, error);
}

std::shared_ptr<const Template> Resources::Load(std::string_view path, std::string& error) {
    Cache& cache = TheCache();
    if (auto it = cache.Templates.find(path); it != cache.Templates.end()) return it->second;
    const std::string key(path);
    // CompileInstance re-enters Load while the including template's key is still on the stack, so
    // a non-empty stack means this call serves an include.
    const bool nested = !cache.Loading.empty();
    auto report = [&](std::string message) -> std::shared_ptr<const Template> {
        // An included template's failure is reported once, by the outermost template.
        if (!nested) spdlog::error("{}", message);
        error = std::move(message);
        return nullptr;
    };
    if (!IsValidPath(path)) return report("bad template path '" + key + "'");
    // A template enters the cache only after compiling, so the stack has to catch cycles: if A
    // includes B and B includes A, Loading is {A, B} when A is requested again.
    if (std::find(cache.Loading.begin(), cache.Loading.end(), key) != cache.Loading.end())
        return report(key + ".json: the template includes itself");

    ordered_json json;
    std::string message;
    if (!ReadJsonFile(ContentRoot() / (key + ".json"), key + ".json", json, message)) return report(message);
    cache.Loading.push_back(key);
    auto compiled = TemplateCompiler::Compile(json, key, message);
    // Popped before the result is checked; a key left behind by a failure would make later loads
    // look nested or cyclic.
    cache.Loading.pop_back();
    if (!compiled) return report(message);
    cache.Templates.emplace(key, compiled);
    return compiled;
}

// Only the result for this JSON stays uncached; templates it includes go through Load and are
// cached there.
std::shared_ptr<const Template> Resources::Compile(const ordered_json& json, std::string_view label,
                                                   std::string& error) {
    return TemplateCompiler::Compile(json, std::string(label), error);
}

std::vector<std::string> Resources::TemplatePaths(std::string_view folder, std::string* error) {
    std::vector<std::string> names;
    std::string message;
    if (!FolderList(folder, "templates", names, message)) {
        spdlog::error("{}", message);
        if (error) *error = message;
        return {};
    }
    // A template file nobody listed is almost always a forgotten index entry.
    std::error_code ec;
    // A folder that cannot be opened sets ec and yields an empty range, so the check is skipped.
    // Subfolders are not searched.
    for (auto& entry : std::filesystem::directory_iterator(ContentRoot() / std::string(folder), ec)) {
        const auto file = entry.path().filename();
        if (file.extension() != ".json" || file == "index.json") continue;
        if (std::find(names.begin(), names.end(), file.stem().string()) == names.end())
            spdlog::warn("{}/{} is not listed in {}/index.json", folder, file.string(), folder);
    }
    // Must follow the check above, which compares bare names: "BG" becomes
    // "DataInRoom/DataRoom00/BG" only now.
    for (auto& n : names) n = std::string(folder) + "/" + n;
    return names;
}

std::vector<std::string> Resources::AssetPaths(std::string_view folder, std::string* error) {
    std::vector<std::string> names;
    std::string message;
    if (!FolderList(folder, "assets", names, message)) {
        spdlog::error("{}", message);
        if (error) *error = message;
        return {};
    }
    for (auto& n : names) n = std::string(folder) + "/" + n;
    return names;
}

std::vector<std::shared_ptr<const Template>> Resources::LoadAll(std::string_view folder, std::string* error) {
    std::string message;
    const auto paths = TemplatePaths(folder, &message);
    std::vector<std::shared_ptr<const Template>> out;
    out.reserve(paths.size());
    for (auto& p : paths) {
        std::string e;
        out.push_back(Load(p, e));
        // Keeps the first error for the caller and goes on loading the rest. An index failure is
        // already in message, with no paths to load.
        if (!out.back() && message.empty()) message = e;
    }
    // Written on success too, so the caller's string is emptied when everything loaded.
    if (error) *error = message;
    return out;
}

}  // namespace engine
