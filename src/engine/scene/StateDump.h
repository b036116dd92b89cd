#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The state the automation driver writes with `dump`: each subsystem or game module
// contributes one top-level member. Members appear in registration order.
class StateDump {
public:
    using Json = nlohmann::ordered_json;
    using Producer = std::function<Json()>;
    // Replaces an earlier producer of the same member.
    static void Register(const std::string& member, Producer producer);
    static void Unregister(const std::string& member);
    static Json Collect();
    // The node tree of the current world: path, active, position, sortingOrder, components.
    static Json NodeTree();
    // Per-node sorting order, supplied by the renderer (0 when unset).
    static void SetSortingOrderProvider(std::function<int(const class Node&)> provider);

private:
    struct Entry { std::string Member; Producer Fn; };
    static std::vector<Entry>& Entries();
};

}  // namespace engine
