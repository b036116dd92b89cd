#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/content/Template.h"
#include "engine/content/TypeCodec.h"

namespace engine {

// Turns template JSON into a Template blueprint, checking everything a later copy would
// trip over: unknown classes and fields, wrong value types, references that lead nowhere.
// Included templates are loaded through Resources (and so cached and cycle-checked).
class TemplateCompiler {
public:
    // `path` is the resource path, used for the root's default name and in messages.
    // Null with `error` ("Scenes/GamePlay.json: node 'GamePlay/Panel': ...") on failure.
    static std::shared_ptr<const Template> Compile(const ordered_json& json, const std::string& path,
                                                   std::string& error);

private:
    explicit TemplateCompiler(std::string path);
    bool CompileNode(const ordered_json& j, int parent);
    bool CompileInstance(const ordered_json& j, int parent);
    bool ApplyNodeKeys(const ordered_json& j, int index);
    bool CompileComponent(int node, const ordered_json& j, bool mergeWithExisting);
    bool ResolveReferences();
    bool Resolve(int owner, const PendingRef& ref, Template::RefTarget& out);
    std::string NodePath(int index) const;
    bool Fail(int node, const std::string& message);

    std::string _path;
    std::shared_ptr<Template> _template;
    // Components whose references are still paths, with their parse state.
    std::map<std::pair<int, int>, ParseContext> _pending;
    std::string _error;
};

}  // namespace engine
