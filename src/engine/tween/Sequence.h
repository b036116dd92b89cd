#pragma once
#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// Handle to a sequence. Append places a tween after everything so far, Join beside the last
// item added, Insert at a time; intervals and callbacks take places on the same timeline.
// Items can be added until the sequence first runs.
class Sequence : public TweenApi<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceCore>& core) : TweenApi(core) {}

    Sequence& Append(const Tween& t) { if (auto s = Seq()) if (auto c = t.Core()) s->Append(c); return *this; }
    Sequence& Append(const Sequence& t) { if (auto s = Seq()) if (auto c = t.Core()) s->Append(c); return *this; }
    Sequence& Join(const Tween& t) { if (auto s = Seq()) if (auto c = t.Core()) s->Join(c); return *this; }
    Sequence& Join(const Sequence& t) { if (auto s = Seq()) if (auto c = t.Core()) s->Join(c); return *this; }
    Sequence& Insert(float at, const Tween& t) { if (auto s = Seq()) if (auto c = t.Core()) s->Insert(at, c); return *this; }
    Sequence& AppendInterval(float seconds) { if (auto s = Seq()) s->AppendInterval(seconds); return *this; }
    Sequence& PrependInterval(float seconds) { if (auto s = Seq()) s->PrependInterval(seconds); return *this; }
    Sequence& AppendCallback(std::function<void()> fn) { if (auto s = Seq()) s->AppendCallback(std::move(fn)); return *this; }
    Sequence& InsertCallback(float at, std::function<void()> fn) { if (auto s = Seq()) s->InsertCallback(at, std::move(fn)); return *this; }

    operator Tween() const { return Tween(Core()); }

private:
    std::shared_ptr<SequenceCore> Seq() const { return std::static_pointer_cast<SequenceCore>(Core()); }
};

}  // namespace engine::tween
