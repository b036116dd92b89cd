#pragma once
// Engine-private: the colliders' world bounds sorted along one axis, for the trigger pass.
#include <box2d/b2_collision.h>

#include <algorithm>
#include <vector>

namespace engine {

class Collider2D;

// When most colliders moved since the last trigger pass, finding each one's neighbours in a
// sorted list of exact bounds is cheaper than a query of Box2D's tree per collider. It finds
// every collider whose bounds overlap (or touch) the given box, as b2TestOverlap of the two
// boxes decides, and more only when they do too.
//
// Usable only when Build() said so: every bounds finite (the sort needs an order).
class TriggerSweep {
public:
    void Clear() { _entries.clear(); }
    void Add(const b2AABB& box, Collider2D* c) { _entries.push_back({box, c}); }
    // Picks the axis along which the boxes spread most and sorts along it; false when some
    // bounds are not finite numbers (then Visit must not be used).
    bool Build();

    // Calls fn(Collider2D&) for each collider whose bounds overlap or touch `box`, in the
    // order along the axis.
    template <class Fn>
    void Visit(const b2AABB& box, Fn&& fn) const {
        const float lo = Low(box), hi = High(box);
        const float from = lo - _widest;
        auto it = std::lower_bound(_entries.begin(), _entries.end(), from,
                                   [this](const Entry& e, float v) { return Low(e.Box) < v; });
        for (; it != _entries.end() && Low(it->Box) <= hi; ++it)
            if (b2TestOverlap(it->Box, box)) fn(*it->C);
    }

private:
    struct Entry {
        b2AABB Box;
        Collider2D* C;
    };
    float Low(const b2AABB& b) const { return _axis ? b.lowerBound.y : b.lowerBound.x; }
    float High(const b2AABB& b) const { return _axis ? b.upperBound.y : b.upperBound.x; }

    std::vector<Entry> _entries;  // sorted by Low() after Build
    int _axis = 0;                // 0: x, 1: y
    float _widest = 0;            // largest High() - Low(), with room for rounding
};

}  // namespace engine
