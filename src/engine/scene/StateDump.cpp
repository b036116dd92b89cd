/*
 * Gathers one JSON object by calling producers that other code registers by member name, and can
 * also describe the current world's nodes as a flat array, root by root.
 */
#include "engine/scene/StateDump.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

namespace {
std::function<int(const Node&)>& SortingProvider() {
    static std::function<int(const Node&)> provider;
    return provider;
}
}  // namespace

// Built on first use, so a Register call made from another file's static initializer already finds
// a constructed list.
std::vector<StateDump::Entry>& StateDump::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void StateDump::Register(const std::string& member, Producer producer) {
    auto& list = Entries();
    // A replaced producer keeps its old place, so the member order of the dump does not change.
    for (auto& e : list)
        if (e.Member == member) { e.Fn = std::move(producer); return; }
    list.push_back({member, std::move(producer)});
}

void StateDump::Unregister(const std::string& member) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.Member == member; });
}

StateDump::Json StateDump::Collect() {
    Json out = Json::object();
    // An empty producer still yields its member, with the value null.
    for (auto& e : Entries()) out[e.Member] = e.Fn ? e.Fn() : Json();
    return out;
}

void StateDump::SetSortingOrderProvider(std::function<int(const Node&)> provider) {
    SortingProvider() = std::move(provider);
}

StateDump::Json StateDump::NodeTree() {
    Json nodes = Json::array();
    World* world = World::Current();
    // Without a world the result is an empty array, not null.
    if (!world) return nodes;
    const auto& provider = SortingProvider();
    for (auto& root : world->Roots()) {
        static_cast<const Node&>(*root).VisitSubtree([&](const Node& n) {
            const Vec3 p = n.Position();
            Json components = Json::array();
            for (auto& c : n.Components()) components.push_back(c->ClassName());
            nodes.push_back({{"path", n.Path()},
                             {"active", n.ActiveInHierarchy()},
                             {"position", {p.x, p.y, p.z}},
                             {"sortingOrder", provider ? provider(n) : 0},
                             {"components", std::move(components)}});
        });
    }
    return nodes;
}

}  // namespace engine
