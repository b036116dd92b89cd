#pragma once
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/content/Resources.h"

namespace engine {

// Data read from a JSON resource by path (T::FromJson) and shared while cached. A path that
// fails is logged once until Clear() and is not cached, so content being fixed loads on the
// next try. An unnamed result takes its name from the path (DefaultName).
template <class T>
class CachedResource {
public:
    using NameFn = std::string (*)(const std::string& resourcePath);
    static std::string FullPath(const std::string& resourcePath) { return resourcePath; }
    static std::string LastPart(const std::string& resourcePath) {
        return resourcePath.substr(resourcePath.find_last_of('/') + 1);
    }

    // `kind` names the data in the error log ("skeleton \"path\": why").
    explicit CachedResource(const char* kind, NameFn defaultName = &FullPath)
        : _kind(kind), _defaultName(defaultName) {}

    std::shared_ptr<const T> Load(const std::string& resourcePath) {
        if (auto it = _cache.find(resourcePath); it != _cache.end()) return it->second;
        std::string error;
        std::shared_ptr<const T> result;
        if (auto json = Resources::LoadJson(resourcePath, &error)) {
            if (auto data = T::FromJson(*json, &error)) {
                if (data->Name.empty()) data->Name = _defaultName(resourcePath);
                result = std::make_shared<const T>(std::move(*data));
            }
        }
        if (!result) {
            if (_reported.insert(resourcePath).second) spdlog::error("{} \"{}\": {}", _kind, resourcePath, error);
            return nullptr;
        }
        _cache[resourcePath] = result;
        return result;
    }

    void Clear() {
        _cache.clear();
        _reported.clear();
    }

private:
    const char* _kind;
    NameFn _defaultName;
    std::map<std::string, std::shared_ptr<const T>> _cache;
    std::set<std::string> _reported;
};

}  // namespace engine
