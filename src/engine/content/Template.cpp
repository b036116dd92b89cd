/*
 * Turns a compiled blueprint into a separate tree of live nodes. Build first creates the nodes and
 * clones their component prototypes, then points the references inside the clones at the new tree.
 * Both passes depend on position: a node's place in the list and a component's place in its node
 * are the indexes that references store.
 */
#include "engine/content/Template.h"

#include "engine/content/Registry.h"

namespace engine {

size_t Template::ComponentCount() const {
    size_t n = 0;
    for (auto& node : _nodes) n += node.Components.size();
    return n;
}

std::unique_ptr<Node> Template::Build() const {
    std::vector<Node*> nodes(_nodes.size(), nullptr);
    std::unique_ptr<Node> root;
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const NodeSpec& entry = _nodes[i];
        auto owned = std::make_unique<Node>(entry.Name);
        // Taken before the move below hands ownership to root or to the parent. Parents precede
        // their children in the list, so nodes[entry.Parent] is already set.
        Node* node = owned.get();
        if (entry.Parent < 0) root = std::move(owned);
        else nodes[static_cast<size_t>(entry.Parent)]->AddChild(std::move(owned));
        nodes[i] = node;
        node->SetTag(entry.Tag);
        node->SetLayer(entry.Layer);
        node->SetLocalPosition(entry.Position);
        node->SetLocalRotation(entry.Rotation);
        node->SetLocalScale(entry.Scale);
        if (!entry.Active) node->SetActive(false);
        for (auto& slot : entry.Components) node->AttachComponent(slot.Prototype->Clone());
    }
    // References last: they may point at nodes built after their owner.
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const auto& slots = _nodes[i].Components;
        for (size_t k = 0; k < slots.size(); ++k) {
            const ComponentSlot& slot = slots[k];
            if (slot.Refs.empty()) continue;
            Component& c = *nodes[i]->Components()[k];
            size_t next = 0;
            // The nth reference visited takes the nth stored target, so the visiting order must
            // match the one used when compiling.
            slot.Class->VisitRefs(c, [&](RefBase& ref) {
                if (next >= slot.Refs.size()) return;
                const RefTarget t = slot.Refs[next++];
                if (t.Node < 0) ref.Reset();
                else if (t.Component < 0) ref.Reset(nodes[static_cast<size_t>(t.Node)]);
                else ref.Reset(nodes[static_cast<size_t>(t.Node)]->Components()[static_cast<size_t>(t.Component)].get());
            });
        }
    }
    return root;
}

}  // namespace engine
