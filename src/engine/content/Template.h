#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"

namespace engine {

struct ClassInfo;

// A loaded template compiled into a blueprint: nodes in pre-order, each component a
// prototype with every field already set, and references kept as node/component indexes.
// Building a copy clones the prototypes and fills in the references; no JSON is read.
class Template {
public:
    // Where a reference points: a node of the blueprint, or one of that node's components.
    struct RefTarget {
        int Node = -1;       // -1: the reference stays empty
        int Component = -1;  // index among the node's components; -1: the node itself
    };
    struct ComponentSlot {
        const ClassInfo* Class = nullptr;
        std::shared_ptr<engine::Component> Prototype;
        std::vector<RefTarget> Refs;  // in ClassInfo::VisitRefs order; empty when it holds none
    };
    struct NodeSpec {
        std::string Name = "Node";
        std::string Tag = "Untagged";
        int Layer = 0;
        bool Active = true;
        Vec3 Position;
        float Rotation = 0;
        Vec3 Scale = Vec3::One();
        int Parent = -1;  // index of the parent node; -1 for the root (node 0)
        std::vector<ComponentSlot> Components;
    };

    // Resource path it was loaded from ("Scenes/GamePlay"), or a label for in-memory ones.
    const std::string& Path() const { return _path; }
    const std::vector<NodeSpec>& Nodes() const { return _nodes; }
    size_t ComponentCount() const;
    const std::string& RootName() const { return _nodes.front().Name; }

    // A detached copy: components created and fields set, references wired into the
    // copy. Nothing runs until the tree is adopted by a World (see Instantiate).
    std::unique_ptr<Node> Build() const;

private:
    friend class TemplateCompiler;
    std::string _path;
    std::vector<NodeSpec> _nodes;  // never empty once compiled
};

}  // namespace engine
