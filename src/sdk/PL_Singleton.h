#pragma once
#include "core/SingletonRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace PellimarSDK {

// The SDK layer's own single-instance base (FirebaseManager, MediationManager, SDKManager,
// AdMobBanner): found in the loaded scenes or created on first use under the class name;
// none, and nothing created, once the instance has been destroyed. Subclasses overriding
// Awake or OnDestroy call the PL_Singleton versions first. Its per-class state is cleared
// by SingletonRegistry::ResetAllForTests() like the game's own singletons.
template <class T, class Base = engine::Component>
class PL_Singleton : public engine::ComponentT<T, Base> {
public:
    static T* Instance() {
        Touch();
        if (_isQuit) return nullptr;
        // While the held instance is being torn down it answers none and is not replaced.
        if (T* going = _instance.Get(); going && going->IsDying()) return nullptr;
        if (!Held()) {
            engine::World* world = engine::World::Current();
            if (!world) return nullptr;
            if (T* found = world->template FindObjectOfType<T>(true)) {
                _instance = found;
            } else {
                const char* registered = engine::RegisteredClassName<T>::Value;
                engine::Node* node =
                    world->CreateNode(registered ? registered : SingletonRegistry::ShortTypeName(typeid(T)));
                _instance = node->template AddComponent<T>();
            }
        }
        return Held();
    }
    static bool Exists() { return Held() != nullptr; }
    // The instance when one is held; never creates one.
    static T* IfExists() { return Held(); }
    static void Reset() { _instance = nullptr; }
    static bool IsQuit() { return _isQuit; }

    void Awake() override {
        Touch();
        if (!_isQuit && !Held()) _instance = static_cast<T*>(this);
    }
    void OnDestroy() override { NoteDestroyed(); }
    ~PL_Singleton() override { NoteDestroyed(); }

protected:
    PL_Singleton() = default;
    PL_Singleton(const PL_Singleton& other) : engine::ComponentT<T, Base>(other) {}

private:
    static T* Held() {
        T* t = _instance.Get();
        return (t && !t->_dying) ? t : nullptr;
    }
    void NoteDestroyed() {
        if (_instance.Raw() == static_cast<engine::Object*>(this)) {
            _isQuit = true;
            _instance = nullptr;
        }
    }
    static void Touch() {
        if (_registered) return;
        _registered = true;
        SingletonRegistry::Add([] {
            _instance = nullptr;
            _isQuit = false;
        });
    }

    static inline engine::Ref<T> _instance;
    static inline bool _isQuit = false;
    static inline bool _registered = false;
};

}  // namespace PellimarSDK
