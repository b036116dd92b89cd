#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween {

// A timeline of tweens and callbacks. Each nested tween starts (captures its start values)
// when the sequence reaches it, so "scale to 1.3, then to 0.01" starts its second step from
// 1.3. A sequence's own time runs linearly; eases belong to the nested tweens.
class SequenceCore final : public TweenCore {
public:
    // Placement on the timeline; nested endless tweens are played once.
    void Append(const std::shared_ptr<TweenCore>& t);
    void Join(const std::shared_ptr<TweenCore>& t);  // with the last added item
    void Insert(double at, const std::shared_ptr<TweenCore>& t);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(std::function<void()> fn);
    void InsertCallback(double at, std::function<void()> fn);

    void Rewind() override;
    void Kill() override;
    void Visit(const std::function<void(TweenCore&)>& fn) override;

protected:
    bool Startup() override { return true; }
    void ApplyLocal(double local, int loopIndex) override;

private:
    struct Item {
        double Start = 0;
        std::shared_ptr<TweenCore> Tween;  // or a callback
        std::function<void()> Callback;
        bool Fired = false;
    };
    bool Accepting() const;
    void Place(double at, const std::shared_ptr<TweenCore>& t);
    void Position(double time, bool backward);
    void RewindItems();

    std::vector<Item> _items;  // ordered by start time, then by order of adding
    double _lastStart = 0;
    int _lastLoop = 0;
};

}  // namespace engine::tween
