#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class World;

// A scene object: name, tag, physics layer, activation, a transform in a tree, components.
// Positions are 2D with a depth (z); rotation is about the z axis in degrees.
class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Identity.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& LayerName() const;

    // Activation.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Part of a loaded scene (as opposed to a detached template copy).
    bool IsLive() const { return _live; }

    // Tree.
    Node* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    Node* Child(size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }
    Node* Root();
    // Moves this node under `parent` (null = a scene root of the current scene).
    void SetParent(Node* parent, bool worldPositionStays = true);
    // Adds a detached node as the last child and returns it.
    Node* AddChild(std::unique_ptr<Node> child, bool worldPositionStays = false);
    Node* CreateChild(std::string name);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }
    // "a/b/c" relative to this node; ".." steps up.
    Node* Find(std::string_view path);
    // Depth-first search of the subtree (this node included) for a name.
    Node* FindInDescendants(std::string_view name);
    bool IsDescendantOf(const Node* ancestor) const;
    std::string Path() const;
    // Detaches this node from its parent and hands over ownership (no destroy).
    std::unique_ptr<Node> Detach();

    // Transform.
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec3 LossyScale() const;
    const Affine2& WorldMatrix() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    // Bumped whenever this node's world transform may have changed.
    uint64_t TransformVersion() const { return _transformVersion; }

    // Components.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (!c->IsDestroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->IsDestroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree([&](const Node& n) {
            if (found || (!includeInactive && !n.ActiveInHierarchy())) return;
            found = n.GetComponent<T>();
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree([&](const Node& n) {
            if (!includeInactive && !n.ActiveInHierarchy()) return;
            for (auto* t : n.GetComponents<T>()) out.push_back(t);
        });
        return out;
    }
    // Pre-order walk of this node and all descendants.
    void VisitSubtree(const std::function<void(const Node&)>& fn) const;
    void VisitSubtree(const std::function<void(Node&)>& fn);

private:
    friend class World;
    friend class Component;
    void MarkTransformDirty();
    void RefreshActive(bool parentActive, bool parentLive);
    void Reparent(Node* parent);
    void DestroyComponentsNow();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _live = false;

    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;

    Vec3 _localPosition;
    float _localRotation = 0;
    Vec3 _localScale = Vec3::One();
    mutable Affine2 _world;
    mutable float _worldZ = 0;
    mutable float _worldScaleZ = 1;
    mutable bool _worldDirty = true;
    uint64_t _transformVersion = 0;
};

template <class T> T* Component::GetComponent() const { return _node ? _node->GetComponent<T>() : nullptr; }

}  // namespace engine
