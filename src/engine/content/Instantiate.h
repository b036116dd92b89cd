#pragma once
#include <memory>
#include <string_view>

#include "engine/content/Template.h"
#include "engine/scene/Node.h"

namespace engine {

// Copies of templates and of live nodes. Each builds a detached tree first, with every
// component's fields and references in place, then hands it to World::Adopt, so Awake
// and OnEnable run only once the whole copy is wired. `parent` null = a root of the
// current scene; the copy keeps its template's local transform under the parent.
Node* Instantiate(const Template& blueprint, Node* parent = nullptr);
// Loads (cached) and instantiates; null when the template cannot be loaded (logged).
Node* Instantiate(std::string_view templatePath, Node* parent = nullptr);
// A deep copy of a node and its subtree: names, tags, layers, activation, local
// transforms, and Clone() of every component. References held in registered fields that
// point inside the copied subtree are moved to the copy; those pointing outside stay.
Node* Instantiate(const Node& original, Node* parent = nullptr);

// The detached copy of a node, not yet adopted by a World.
std::unique_ptr<Node> CloneTree(const Node& original);

}  // namespace engine
