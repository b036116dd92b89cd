/*
 * Compiles template JSON into the flat node list of a Template. CompileNode appends nodes
 * recursively, parents before children, and CompileInstance splices in the nodes of an already
 * compiled template. CompileComponent parses fields into prototypes and keeps a parse context for
 * each in _pending. ResolveReferences turns the reference paths held there into indexes, and has
 * to run after the whole tree is built because a path may name a later node. The first failure
 * sets the error, and false is passed up to Compile.
 */
#include "engine/content/TemplateCompiler.h"

#include <initializer_list>

#include "engine/content/Registry.h"
#include "engine/content/Resources.h"
#include "engine/scene/Layers.h"

namespace engine {

namespace {

// Stops at the first key outside the list and returns it in bad, so a misspelled key is an error
// instead of being ignored.
bool OnlyKeys(const ordered_json& j, std::initializer_list<std::string_view> allowed, std::string& bad) {
    for (auto& [key, value] : j.items()) {
        bool ok = false;
        for (auto a : allowed) ok = ok || key == a;
        if (!ok) {
            bad = key;
            return false;
        }
    }
    return true;
}

// Part after the last '/': "Scenes/GamePlay" gives "GamePlay", and a path without '/' is returned
// whole.
std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TemplateCompiler::TemplateCompiler(std::string path)
    : _path(std::move(path)), _template(std::make_shared<Template>()) {
    _template->_path = _path;
}

// Parent -1 marks the root. References are resolved only if all nodes compiled; on failure the
// partly filled template is dropped, and on success error is left unchanged.
std::shared_ptr<const Template> TemplateCompiler::Compile(const ordered_json& json, const std::string& path,
                                                          std::string& error) {
    TemplateCompiler compiler(path);
    if (!compiler.CompileNode(json, -1) || !compiler.ResolveReferences()) {
        error = compiler._error;
        return nullptr;
    }
    return compiler._template;
}

// Returns false so that callers can fail and return in one statement. Only the first message is
// kept, and a negative node leaves out the node part, as when the root itself is malformed.
bool TemplateCompiler::Fail(int node, const std::string& message) {
    if (_error.empty())
        _error = _path + ".json: " + (node >= 0 ? "node '" + NodePath(node) + "': " : std::string()) + message;
    return false;
}

// Follows the Parent links up to the root and puts each name in front, giving for example
// "GamePlay/Panel/Grid". The root's name is included, unlike in reference paths.
std::string TemplateCompiler::NodePath(int index) const {
    const auto& nodes = _template->_nodes;
    std::string path = nodes[static_cast<size_t>(index)].Name;
    for (int p = nodes[static_cast<size_t>(index)].Parent; p >= 0; p = nodes[static_cast<size_t>(p)].Parent)
        path = nodes[static_cast<size_t>(p)].Name + "/" + path;
    return path;
}

bool TemplateCompiler::CompileNode(const ordered_json& j, int parent) {
    // The node has no entry yet, so the error names its parent.
    if (!j.is_object()) return Fail(parent, "a node must be a JSON object");
    if (j.contains("template")) return CompileInstance(j, parent);
    auto& nodes = _template->_nodes;
    // Held as an index because compiling children appends to nodes, which can move the elements
    // and invalidate a reference to one.
    const int index = static_cast<int>(nodes.size());
    nodes.emplace_back();
    nodes.back().Parent = parent;
    // Only a default, which a "name" key replaces: the root of "Scenes/GamePlay" is called
    // "GamePlay".
    nodes.back().Name = parent < 0 ? BaseName(_path) : "Node";
    if (!ApplyNodeKeys(j, index)) return false;
    std::string bad;
    if (!OnlyKeys(j, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
                  bad))
        return Fail(index, "unknown node key '" + bad + "'");

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) return Fail(index, "\"components\" must be a list");
        for (auto& c : *it)
            if (!CompileComponent(index, c, false)) return false;
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) return Fail(index, "\"children\" must be a list");
        for (auto& c : *it)
            if (!CompileNode(c, index)) return false;
    }
    return true;
}

bool TemplateCompiler::CompileInstance(const ordered_json& j, int parent) {
    std::string bad;
    if (!OnlyKeys(j, {"template", "name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                      "children"},
                  bad))
        return Fail(parent, "unknown key '" + bad + "' in a template instance");
    const auto& pathValue = j["template"];
    if (!pathValue.is_string()) return Fail(parent, "\"template\" must be a resource path");
    const std::string path = pathValue.get<std::string>();
    std::string error;
    // The included template is compiled by its own TemplateCompiler or comes from the cache.
    // Either way its references are already indexes, resolved against its own root.
    auto sub = Resources::Load(path, error);
    if (!sub) return Fail(parent, "cannot include template '" + path + "': " + error);

    auto& nodes = _template->_nodes;
    // Shift for every index inside the copied nodes. With offset 5, the included root becomes node
    // 5 under parent, and its node 2 with parent 1 becomes node 7 with parent 6.
    const int offset = static_cast<int>(nodes.size());
    for (const auto& entry : sub->Nodes()) {
        Template::NodeSpec copy = entry;  // prototypes are shared; an override clones its own
        copy.Parent = entry.Parent < 0 ? parent : entry.Parent + offset;
        // Targets move with their nodes, while empty ones stay at -1. Component indexes need no
        // shift, since the slots keep their order and new ones are added at the end.
        for (auto& slot : copy.Components)
            for (auto& t : slot.Refs)
                if (t.Node >= 0) t.Node += offset;
        nodes.push_back(std::move(copy));
    }
    // offset is the included root, so these keys, like the components and children below, apply to
    // that node alone.
    if (!ApplyNodeKeys(j, offset)) return false;
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) return Fail(offset, "\"components\" must be a list");
        for (auto& c : *it)
            if (!CompileComponent(offset, c, true)) return false;
    }
    // Extra children are appended after all the included nodes, which keeps every parent ahead of
    // its children.
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) return Fail(offset, "\"children\" must be a list");
        for (auto& c : *it)
            if (!CompileNode(c, offset)) return false;
    }
    return true;
}

// A missing key leaves the entry as it is. That lets the same code fill a new node over its
// defaults and override only the given values of an included root.
bool TemplateCompiler::ApplyNodeKeys(const ordered_json& j, int index) {
    auto& entry = _template->_nodes[static_cast<size_t>(index)];
    ParseContext ctx;
    // The codec is chosen by the type of out, so one lambda serves strings, flags and vectors. A
    // missing key counts as success.
    auto field = [&](const char* key, auto& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        ParseContext::Scope scope(ctx, key);
        using T = std::decay_t<decltype(out)>;
        if (!CodecFor<T>().Parse(*it, &out, ctx)) return Fail(index, ctx.Error());
        return true;
    };
    if (!field("name", entry.Name) || !field("tag", entry.Tag) || !field("active", entry.Active) ||
        !field("position", entry.Position))
        return false;
    if (auto it = j.find("rotation"); it != j.end()) {
        // The z angle in degrees; [x, y, z] is accepted and only z is used.
        if (it->is_number()) entry.Rotation = it->get<float>();
        else if (it->is_array() && it->size() == 3 && (*it)[2].is_number()) entry.Rotation = (*it)[2].get<float>();
        else return Fail(index, "\"rotation\" must be the z angle in degrees");
    }
    if (auto it = j.find("scale"); it != j.end()) {
        // Two numbers give x and y only, and z is then set to 1: [2, 2] over an included root with
        // z 3 ends with z 1.
        const bool twoD = it->is_array() && it->size() == 2;
        if (!field("scale", entry.Scale)) return false;
        if (twoD) entry.Scale.z = 1;
    }
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_string()) {
            const int layer = Layers::NameToLayer(it->get<std::string>());
            if (layer < 0) return Fail(index, "unknown layer '" + it->get<std::string>() + "'");
            entry.Layer = layer;
        } else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < Layers::COUNT) {
            entry.Layer = it->get<int>();
        } else {
            return Fail(index, "\"layer\" must be a layer name or index");
        }
    }
    // Resolve finds nodes by name, splitting paths at '/' and skipping empty parts, so a node with
    // such a name could not be reached.
    if (entry.Name.empty()) return Fail(index, "a node name cannot be empty");
    if (entry.Name.find('/') != std::string::npos) return Fail(index, "a node name cannot contain '/'");
    return true;
}

// Adds a component to the node, or with mergeWithExisting changes the first one of exactly the
// same class. Instances pass true for their root; plain nodes pass false, so they can hold several
// components of one class. Fields not mentioned keep the prototype's values.
bool TemplateCompiler::CompileComponent(int node, const ordered_json& j, bool mergeWithExisting) {
    if (!j.is_object()) return Fail(node, "a component must be a JSON object");
    auto cls = j.find("class");
    if (cls == j.end() || !cls->is_string()) return Fail(node, "a component needs a \"class\" name");
    const std::string className = cls->get<std::string>();
    const ClassInfo* info = Registry::Find(className);
    if (!info) return Fail(node, "unknown component class '" + className + "'");

    auto& slots = _template->_nodes[static_cast<size_t>(node)].Components;
    int index = -1;
    if (mergeWithExisting)
        for (size_t k = 0; k < slots.size(); ++k)
            if (slots[k].Class == info) {
                index = static_cast<int>(k);
                break;
            }
    if (index < 0) {
        if (!info->Create) return Fail(node, "component class '" + className + "' cannot be created (abstract)");
        slots.push_back({info, std::shared_ptr<Component>(info->Create()), {}});
        index = static_cast<int>(slots.size()) - 1;
        // Creates an empty context at once. Its presence marks the prototype as belonging to this
        // template, so a later entry for the same slot writes to it without cloning again.
        _pending[{node, index}];
    } else if (!_pending.count({node, index})) {
        // Overriding an included component: a private copy, its references carried over.
        auto& slot = slots[static_cast<size_t>(index)];
        // Until now the prototype is shared with the included template, so writing to it would
        // change every other use of that template.
        slot.Prototype = std::shared_ptr<Component>(slot.Prototype->Clone());
        ParseContext& ctx = _pending[{node, index}];
        size_t next = 0;
        // Contexts key references by address, so this has to visit the clone, not the shared
        // prototype. Visiting order pairs each reference with its entry in slot.Refs, whose
        // indexes CompileInstance has already shifted.
        info->VisitRefs(*slot.Prototype, [&](RefBase& ref) {
            PendingRef inherited;
            if (next < slot.Refs.size()) {
                inherited.ResolvedNode = slot.Refs[next].Node;
                inherited.ResolvedComponent = slot.Refs[next].Component;
            } else {
                // -1 records an empty reference as already settled; -2 is the value that makes
                // ResolveReferences use the path.
                inherited.ResolvedNode = -1;
            }
            ++next;
            ctx.Refs()[&ref] = std::move(inherited);
        });
        // ResolveReferences rebuilds the list from the context, including the inherited targets
        // stored above.
        slot.Refs.clear();
    }

    Component& proto = *slots[static_cast<size_t>(index)].Prototype;
    ParseContext& ctx = _pending[{node, index}];
    for (auto& [key, value] : j.items()) {
        if (key == "class") continue;
        // Handled before the field lookup because it goes through SetEnabled and is accepted for
        // every class.
        if (key == "enabled") {
            if (!value.is_boolean()) return Fail(node, "component " + className + ": \"enabled\" must be true or false");
            proto.SetEnabled(value.get<bool>());
            continue;
        }
        const ClassInfo* owner = nullptr;
        // FindField also reports the class that owns the field; Access needs the object pointer
        // from that class's Self, which may differ from the component's own class.
        const FieldInfo* field = info->FindField(key, &owner);
        if (!field) return Fail(node, "component " + className + ": unknown field '" + key + "'");
        ParseContext::Scope scope(ctx, key);
        if (!field->Codec->Parse(value, field->Access(owner->Self(proto)), ctx))
            return Fail(node, "component " + className + ": field " + ctx.Error());
    }
    return true;
}

// Covers only the components created or overridden here. Untouched components of included
// templates have no context and keep their shifted indexes.
bool TemplateCompiler::ResolveReferences() {
    auto& nodes = _template->_nodes;
    for (auto& [key, ctx] : _pending) {
        auto& slot = nodes[static_cast<size_t>(key.first)].Components[static_cast<size_t>(key.second)];
        // Gets one entry per visited reference, empty ones included, because Build matches by
        // position. If only the second of three is set, to component 0 of node 4, the list is
        // {-1,-1}, {4,0}, {-1,-1}.
        std::vector<Template::RefTarget> targets;
        bool any = false;
        bool ok = true;
        slot.Class->VisitRefs(*slot.Prototype, [&](RefBase& ref) {
            Template::RefTarget t;
            auto it = ctx.Refs().find(&ref);
            // Visiting goes on after a failure, but ok stops further paths from being resolved.
            if (ok && it != ctx.Refs().end()) {
                const PendingRef& p = it->second;
                if (p.ResolvedNode != -2) t = {p.ResolvedNode, p.ResolvedComponent};
                else if (!p.Path.empty() && !Resolve(key.first, p, t)) ok = false;
            }
            any = any || t.Node >= 0;
            targets.push_back(t);
        });
        if (!ok) return false;
        // A list with no real target is stored as empty, which lets Build skip the component.
        slot.Refs = any ? std::move(targets) : std::vector<Template::RefTarget>{};
    }
    _pending.clear();
    return true;
}

// Follows a path of the form nodes#Class from the owning node. "../Label#Text" goes to the parent,
// then to its child "Label", then picks the first Text component there. An empty node part stays
// on the owner.
bool TemplateCompiler::Resolve(int owner, const PendingRef& ref, Template::RefTarget& out) {
    const auto& nodes = _template->_nodes;
    const std::string& full = ref.Path;
    auto fail = [&](const std::string& why) {
        return Fail(owner, "broken reference \"" + full + "\" in field " + ref.Where + ": " + why);
    };
    const size_t hash = full.find('#');
    // Without '#', hash is npos and substr takes the whole path.
    std::string_view nodePart = std::string_view(full).substr(0, hash);
    const std::string className = hash == std::string::npos ? std::string() : full.substr(hash + 1);

    int current = owner;
    if (!nodePart.empty() && nodePart.front() == '/') {
        // A leading '/' starts at node 0, the root of the template being compiled, so "/Panel" is
        // a child of the root and the root's own name is left out.
        current = 0;
        nodePart.remove_prefix(1);
    }
    while (!nodePart.empty()) {
        const size_t slash = nodePart.find('/');
        const std::string_view part = nodePart.substr(0, slash);
        nodePart = slash == std::string_view::npos ? std::string_view{} : nodePart.substr(slash + 1);
        // Skipping empty parts makes doubled and trailing slashes harmless.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = nodes[static_cast<size_t>(current)].Parent;
            if (current < 0) return fail("it leads out of the template");
            continue;
        }
        int next = -1;
        // Children are stored after their parent, so the search can start just behind it. Among
        // siblings with the same name the first one wins.
        for (size_t i = static_cast<size_t>(current) + 1; i < nodes.size(); ++i)
            if (nodes[i].Parent == current && nodes[i].Name == part) {
                next = static_cast<int>(i);
                break;
            }
        if (next < 0) return fail("'" + NodePath(current) + "' has no child '" + std::string(part) + "'");
        current = next;
    }
    if (ref.WantsNode) {
        out = {current, -1};
        return true;
    }
    const ClassInfo* wanted = nullptr;
    if (!className.empty()) {
        wanted = Registry::Find(className);
        if (!wanted) return fail("unknown component class '" + className + "'");
    }
    const auto& slots = nodes[static_cast<size_t>(current)].Components;
    // The first match in slot order wins. A named class also matches classes derived from it, but
    // if the field cannot hold that match the reference fails. Without a class name, components
    // the field does not accept are passed over.
    for (size_t k = 0; k < slots.size(); ++k) {
        if (wanted && !slots[k].Class->IsA(*wanted)) continue;
        if (!ref.Accepts(slots[k].Prototype.get())) {
            if (wanted) return fail(className + " is not the field's component type");
            continue;
        }
        out = {current, static_cast<int>(k)};
        return true;
    }
    return fail("node '" + NodePath(current) + "' has no " +
                (className.empty() ? "component of the field's type" : className));
}

}  // namespace engine
