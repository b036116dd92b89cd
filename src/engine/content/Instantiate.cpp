/*
 * Copies templates and live nodes into detached trees and gives them to the current World. Cloning
 * a live node takes two passes: CopyNode duplicates the tree and records each original beside its
 * copy, then CloneTree redirects references using that map. The second pass must wait for the
 * first, because a component may refer to a node that is copied later, such as its next sibling.
 */
#include "engine/content/Instantiate.h"

#include <spdlog/spdlog.h>

#include <unordered_map>

#include "engine/content/Registry.h"
#include "engine/content/Resources.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

Node* AdoptCopy(std::unique_ptr<Node> tree, Node* parent) {
    World* world = World::Current();
    // Without a world the tree is still owned here and is destroyed on return.
    if (!world) {
        spdlog::error("Instantiate '{}': no world is running", tree ? tree->Name() : std::string("?"));
        return nullptr;
    }
    return world->Adopt(std::move(tree), parent, false);
}

// `map` and `copies` are shared by the whole recursion, so they cover the complete subtree when
// the outermost call returns.
std::unique_ptr<Node> CopyNode(const Node& source, std::unordered_map<const Object*, Object*>& map,
                               std::vector<Component*>& copies) {
    auto copy = std::make_unique<Node>(source.Name());
    map[&source] = copy.get();
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    copy->SetLocalPosition(source.LocalPosition());
    copy->SetLocalRotation(source.LocalRotation());
    copy->SetLocalScale(source.LocalScale());
    if (!source.ActiveSelf()) copy->SetActive(false);
    for (auto& c : source.Components()) {
        // Skipped objects get no map entry, so a copied reference to one still points at the
        // original.
        if (c->IsDestroyPending()) continue;
        Component* clone = copy->AttachComponent(c->Clone());
        map[c.get()] = clone;
        copies.push_back(clone);
    }
    for (auto& child : source.Children()) {
        if (child->IsDestroyPending()) continue;
        copy->AddChild(CopyNode(*child, map, copies));
    }
    return copy;
}

}  // namespace

Node* Instantiate(const Template& blueprint, Node* parent) { return AdoptCopy(blueprint.Build(), parent); }

Node* Instantiate(std::string_view templatePath, Node* parent) {
    auto blueprint = Resources::Load(templatePath);
    return blueprint ? Instantiate(*blueprint, parent) : nullptr;
}

std::unique_ptr<Node> CloneTree(const Node& original) {
    std::unordered_map<const Object*, Object*> map;
    std::vector<Component*> copies;
    auto tree = CopyNode(original, map, copies);
    for (Component* c : copies) {
        const ClassInfo* info = Registry::ClassOf(*c);
        if (!info) continue;  // unregistered: its references cannot be seen, so they stay
        info->VisitRefs(*c, [&](RefBase& ref) {
            // Nodes and components share the map through their Object base, so one lookup serves
            // both kinds of reference.
            if (auto it = map.find(ref.Raw()); it != map.end()) ref.Reset(it->second);
        });
    }
    return tree;
}

Node* Instantiate(const Node& original, Node* parent) { return AdoptCopy(CloneTree(original), parent); }

}  // namespace engine
