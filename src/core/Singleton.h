#pragma once
#include "core/SingletonRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

// Base of the game's single-instance managers (a component on a scene node):
//   class UIManager : public Singleton<UIManager> { ... };
// Instance() finds the live T in the loaded scenes, or creates a node named after the
// class with a T on it. Once the held instance has been destroyed (scene change, app
// shutdown) the class answers none for the rest of the run, so code that may run during
// shutdown asks Exists() first and never resurrects a manager.
//
// A T that becomes live while none is held takes the slot itself (managers register at
// creation). Subclasses overriding Awake or OnDestroy call the Singleton versions first.
// Tests: SingletonRegistry::ResetAllForTests() clears the per-class state between worlds.
template <class T, class Base = engine::Component>
class Singleton : public engine::ComponentT<T, Base> {
public:
    // None once the instance was destroyed; otherwise found or created.
    static T* Instance() {
        Touch();
        if (_isQuit) return nullptr;
        SetInstance();
        return Held();
    }

    static void SetInstance() {
        Touch();
        if (_isQuit || Held() || HeldIsGoing()) return;
        engine::World* world = engine::World::Current();
        if (!world) return;
        // Inactive managers count too: creating a second one would split the state.
        if (T* found = world->template FindObjectOfType<T>(true)) {
            Hold(found);
            return;
        }
        engine::Node* node = world->CreateNode(ClassNameOfT());
        Hold(node->template AddComponent<T>());
    }

    // Takes the first live T, or none.
    static void FindInstance() {
        Touch();
        engine::World* world = engine::World::Current();
        _instance = world ? world->template FindObjectOfType<T>(true) : nullptr;
    }

    // The instance is held and not being torn down.
    static bool Exists() { return Held() != nullptr; }
    // The held instance, never creating one (null when none is held or it is going).
    static T* IfExists() { return Exists() ? Instance() : nullptr; }
    static void Reset() { _instance = nullptr; }
    static void SetValid(bool isValid) {
        Touch();
        _isValid = isValid;
    }
    static bool IsValid() { return _isValid; }
    static bool IsQuit() { return _isQuit; }

    void Awake() override {
        Touch();
        if (!_isQuit && !Held()) Hold(static_cast<T*>(this));
    }
    void OnDestroy() override { NoteDestroyed(); }
    ~Singleton() override { NoteDestroyed(); }

protected:
    Singleton() = default;
    Singleton(const Singleton& other) : engine::ComponentT<T, Base>(other) {}

private:
    static T* Held() {
        T* t = _instance.Get();
        return (t && !t->_dying) ? t : nullptr;
    }
    static void Hold(T* t) { _instance = t; }
    // The held instance is being torn down: until its OnDestroy marks the class quit it
    // answers none, and nothing may take its place (a child asking in OnDisable).
    static bool HeldIsGoing() {
        T* t = _instance.Get();
        return t && t->IsDying();
    }

    void NoteDestroyed() {
        if (_instance.Raw() == static_cast<engine::Object*>(this)) {
            _isQuit = true;
            _instance = nullptr;
        }
    }

    static std::string ClassNameOfT() {
        const char* registered = engine::RegisteredClassName<T>::Value;
        return registered ? std::string(registered) : SingletonRegistry::ShortTypeName(typeid(T));
    }

    static void Touch() {
        if (_registered) return;
        _registered = true;
        SingletonRegistry::Add(&ResetState);
    }
    static void ResetState() {
        _instance = nullptr;
        _isQuit = false;
        _isValid = false;
    }

    static inline engine::Ref<T> _instance;
    static inline bool _isQuit = false;
    static inline bool _isValid = false;
    static inline bool _registered = false;
};
