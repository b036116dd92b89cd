#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include <spdlog/spdlog.h>

#include "engine/scene/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

// The fluent settings and controls shared by Tween and Sequence handles. A handle does not
// keep its tween alive: once the tween is finished or killed every call does nothing.
template <class Self>
class TweenApi {
public:
    Self& SetEase(Ease ease) { if (auto c = Core()) c->EaseType = ease; return Me(); }
    Self& SetEase(std::string_view name) {
        if (auto e = EaseFromName(name)) return SetEase(*e);
        spdlog::warn("tween: unknown ease \"{}\", keeping the current one", name);
        return Me();
    }
    Self& SetDelay(float seconds) { if (auto c = Core()) c->Delay = seconds > 0 ? seconds : 0; return Me(); }
    // loops: the number of passes, -1 for endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto c = Core()) { c->Loops = loops; c->Loop = type; }
        return Me();
    }
    Self& SetId(TweenId id) { if (auto c = Core()) c->Id = std::move(id); return Me(); }
    Self& SetTarget(const Object* target) {
        if (auto c = Core()) { c->Target.Reset(target); c->HasTarget = target != nullptr; }
        return Me();
    }
    // true: runs on real (unscaled) time, unaffected by a paused or slowed game.
    Self& SetUpdate(bool independent) { if (auto c = Core()) c->RealTime = independent; return Me(); }
    Self& SetRelative(bool relative = true) { if (auto c = Core()) c->Relative = relative; return Me(); }
    Self& OnStart(std::function<void()> fn) { if (auto c = Core()) c->OnStart = std::move(fn); return Me(); }
    Self& OnUpdate(std::function<void()> fn) { if (auto c = Core()) c->OnUpdate = std::move(fn); return Me(); }
    Self& OnStepComplete(std::function<void()> fn) { if (auto c = Core()) c->OnStepComplete = std::move(fn); return Me(); }
    Self& OnComplete(std::function<void()> fn) { if (auto c = Core()) c->OnComplete = std::move(fn); return Me(); }
    Self& OnKill(std::function<void()> fn) { if (auto c = Core()) c->OnKill = std::move(fn); return Me(); }
    // Starts a value tween from `from` instead of the value it finds.
    template <Tweenable T>
    Self& From(T from) {
        if (auto c = Core()) {
            if (auto* t = dynamic_cast<Tweener<T>*>(c.get())) t->SetFrom(from);
            else spdlog::warn("tween: From() value type does not match the tween");
        }
        return Me();
    }

    // Ends the tween where it is, or first jumps to its end (OnComplete runs) when `complete`.
    void Kill(bool complete = false) {
        if (auto c = Core()) {
            if (complete) c->Complete();
            c->Kill();
        }
    }
    // Jumps to the end; an endless tween cannot complete.
    void Complete() { if (auto c = Core()) c->Complete(); }
    void Pause() { if (auto c = Core()) c->Playing = false; }
    void Play() { if (auto c = Core(); c && !c->Killed) c->Playing = true; }

    bool IsActive() const { auto c = Core(); return c && c->IsActive() && !(c->Completed && !c->Parent); }
    bool IsPlaying() const { auto c = Core(); return c && c->IsActive() && c->Playing && !c->Completed; }
    bool IsComplete() const { auto c = Core(); return c && c->Completed; }
    float Elapsed() const { auto c = Core(); return c ? static_cast<float>(c->Elapsed) : 0.0f; }
    // One loop, or every loop and the delay.
    float Duration(bool includeLoops = true) const {
        auto c = Core();
        if (!c) return 0;
        return includeLoops ? static_cast<float>(c->FullDuration()) : c->Duration;
    }
    explicit operator bool() const { return IsActive(); }
    std::shared_ptr<TweenCore> Core() const { return _core.lock(); }

protected:
    TweenApi() = default;
    explicit TweenApi(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}
    Self& Me() { return static_cast<Self&>(*this); }
    std::weak_ptr<TweenCore> _core;
};

// Handle to a value tween (or any tween, sequences included, once converted).
class Tween : public TweenApi<Tween> {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenCore>& core) : TweenApi(core) {}
};

}  // namespace engine::tween
