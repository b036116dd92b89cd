/*
 * Plays nested tweens and callbacks along one timeline. The adding methods keep the items sorted
 * by start and stretch Duration; once the sequence runs, ApplyLocal turns each loop's local time
 * into a timeline position and Position drives every item to it. Adding must be finished before
 * the first run, because Position walks the list while callbacks run.
 */
#include "engine/tween/SequenceCore.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine::tween {

bool SequenceCore::Accepting() const {
    if (Started || Killed) {
        spdlog::warn("tween sequence: items added after it started are ignored");
        return false;
    }
    return true;
}

void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& t) {
    if (t->Parent || t.get() == this) {
        spdlog::warn("tween sequence: a tween can be nested only once");
        return;
    }
    // Must come before FullDuration() is read below, since the timeline needs a finite length.
    if (t->IsEndless()) t->Loops = 1;
    t->Parent = this;
    t->RealTime = false;  // the sequence's clock drives it
    Item item;
    item.Start = std::max(0.0, at);
    item.Tween = t;
    // upper_bound puts an item behind those with an equal start, which keeps the order of adding.
    const auto pos = std::upper_bound(_items.begin(), _items.end(), item.Start,
                                      [](double s, const Item& i) { return s < i.Start; });
    _items.insert(pos, std::move(item));
    _lastStart = std::max(0.0, at);
    Duration = std::max(Duration, static_cast<float>(_lastStart + t->FullDuration()));
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& t) {
    if (t && Accepting()) Place(Duration, t);
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& t) {
    if (t && Accepting()) Place(_lastStart, t);
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& t) {
    if (t && Accepting()) Place(at, t);
}

void SequenceCore::AppendInterval(float seconds) {
    if (!Accepting()) return;
    // A Join after an interval starts together with the interval, not at its end.
    _lastStart = Duration;
    Duration += std::max(0.0f, seconds);
}

void SequenceCore::PrependInterval(float seconds) {
    if (!Accepting() || seconds <= 0) return;
    // All starts shift by the same amount, so the list stays sorted.
    for (auto& i : _items) i.Start += seconds;
    _lastStart += seconds;
    Duration += seconds;
}

void SequenceCore::AppendCallback(std::function<void()> fn) { InsertCallback(Duration, std::move(fn)); }

void SequenceCore::InsertCallback(double at, std::function<void()> fn) {
    if (!fn || !Accepting()) return;
    Item item;
    item.Start = std::max(0.0, at);
    item.Callback = std::move(fn);
    _lastStart = item.Start;
    const auto pos = std::upper_bound(_items.begin(), _items.end(), item.Start,
                                      [](double s, const Item& i) { return s < i.Start; });
    _items.insert(pos, std::move(item));
    Duration = std::max(Duration, static_cast<float>(_lastStart));
}

void SequenceCore::ApplyLocal(double local, int loopIndex) {
    if (loopIndex != _lastLoop) {
        // Finish the pass that just ended, then turn round (yoyo) or start over.
        const bool wasBackward = Loop == LoopType::Yoyo && (_lastLoop & 1);
        // A frame rarely lands on the loop's end, so the tail of the old pass is played out first;
        // otherwise its last values and callbacks would be lost.
        Position(wasBackward ? 0 : Duration, wasBackward);
        if (Killed || Dead) return;
        if (Loop != LoopType::Yoyo) RewindItems();
        _lastLoop = loopIndex;
    }
    const bool backward = Loop == LoopType::Yoyo && (loopIndex & 1);
    // In a backward pass of a 2 s sequence, local 0.5 means position 1.5.
    Position(backward ? Duration - local : local, backward);
}

void SequenceCore::Position(double time, bool backward) {
    auto step = [&](Item& item) {
        if (item.Tween) {
            TweenCore& t = *item.Tween;
            if (t.Killed || t.Dead) return;
            const double p = time - item.Start;
            if (p < 0) {
                // Going backward, a frame can jump past the item's start, so it is put back to its
                // start value explicitly.
                if (backward && t.Started) t.Rewind();
                return;
            }
            const double full = t.FullDuration();
            if (p >= full && t.Completed) return;  // already resting at its end
            // The clamp lets a long frame finish one tween before the next captures its start:
            // from 0.9 to 1.2, a tween ending at 1.0 goes to its end, then its successor starts.
            t.Goto(std::min(p, full));
        } else if (!backward && !item.Fired && time >= item.Start) {
            // Marked first, so a callback that leads back here is not fired again.
            item.Fired = true;
            Fire(item.Callback);
        }
    };
    // Later items win when several touch one value: forward in order, backward reversed.
    const size_t n = _items.size();
    for (size_t k = 0; k < n && !Killed && !Dead; ++k) step(_items[backward ? n - 1 - k : k]);
}

void SequenceCore::RewindItems() {
    // Latest first, so the earliest item writes last and its start value is the one that stays.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->Tween) it->Tween->Rewind();
        else it->Fired = false;
    }
}

void SequenceCore::Rewind() {
    Completed = false;
    _loopsDone = 0;
    _lastLoop = 0;
    // Items are rewound directly rather than through ApplyLocal, so rewinding fires no callback
    // placed at 0.
    RewindItems();
}

void SequenceCore::Kill() {
    if (Killed) return;
    // The sequence's own OnKill runs before those of its items.
    TweenCore::Kill();
    for (auto& i : _items)
        if (i.Tween) i.Tween->Kill();
}

void SequenceCore::Visit(const std::function<void(TweenCore&)>& fn) {
    fn(*this);
    for (auto& i : _items)
        if (i.Tween) i.Tween->Visit(fn);
}

}  // namespace engine::tween
