#pragma once
#include <memory>
#include <string>

namespace engine {

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    class Object* Ptr = nullptr;
};

// Base of everything the scene owns (nodes and components). Handles to an object
// become empty the moment it is destroyed, so "if it still exists" is one call.
class Object {
public:
    Object() : _life(std::make_shared<LifeToken>()) { _life->Ptr = this; }
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { _life->Ptr = nullptr; }

    const std::shared_ptr<LifeToken>& Life() const { return _life; }
    // True from Destroy() until the end of the frame, when the object goes away.
    bool IsDestroyPending() const { return _destroyPending; }
    // True while the object is being torn down (its OnDisable/OnDestroy are running).
    bool IsDying() const { return _dying; }

protected:
    friend class World;
    friend class Node;
    void MarkDead() { _life->Ptr = nullptr; }
    bool _destroyPending = false;
    bool _dying = false;  // being torn down right now

private:
    std::shared_ptr<LifeToken> _life;
};

// Untyped checkable handle; the base that template reference remapping works on.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) { Reset(o); }
    Object* Raw() const { return _token ? _token->Ptr : nullptr; }
    void Reset(const Object* o = nullptr) { _token = o ? o->Life() : nullptr; }
    bool IsSet() const { return _token != nullptr; }

private:
    std::shared_ptr<LifeToken> _token;
};

// Typed checkable handle. Get() is null once the object is destroyed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* o) : RefBase(o) {}
    T* Get() const { return static_cast<T*>(Raw()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Raw() != nullptr; }
    bool operator==(const Ref& o) const { return Raw() == o.Raw(); }
    bool operator==(const T* o) const { return Get() == o; }
};

}  // namespace engine
