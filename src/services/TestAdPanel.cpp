/*
 * Runs a timed panel on the world's real-time clock. Open sets the texts, both callbacks and the
 * start time; Update then checks for the end of the watch time, rewrites the countdown and may
 * close the panel. The close button, the auto close and teardown all end in _onClose, which is
 * emptied before it is called, so the second path to arrive finds nothing to run.
 */
#include "services/TestAdPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void TestAdPanel::Describe(engine::ClassBuilder<TestAdPanel>& c) {
    c.Field("_title", &TestAdPanel::_title)
        .Field("_detail", &TestAdPanel::_detail)
        .Field("_countdown", &TestAdPanel::_countdown)
        .Field("_closeButton", &TestAdPanel::_closeButton);
}

void TestAdPanel::Awake() {
    if (auto* button = _closeButton.Get()) {
        engine::Ref<TestAdPanel> self(this);
        _listener = button->AddListener([self] {
            if (self) self->Close();
        });
    }
}

void TestAdPanel::Open(std::string title, std::string detail, double watchSeconds, double autoClose,
                       std::function<void()> onWatched, std::function<void()> onClose) {
    if (auto* t = _title.Get()) t->SetText(std::move(title));
    if (auto* d = _detail.Get()) d->SetText(std::move(detail));
    _openedAt = engine::World::Get().Clock().RealTime;
    _watchSeconds = watchSeconds;
    _autoClose = autoClose;
    _watched = false;
    _onWatched = std::move(onWatched);
    _onClose = std::move(onClose);
    ShowCountdown();
}

double TestAdPanel::SecondsLeft() const {
    return std::max(0.0, _openedAt + _watchSeconds - engine::World::Get().Clock().RealTime);
}

// Rounds up, so 4.2 seconds left reads "5 s" and the count does not reach 0 while time remains.
void TestAdPanel::ShowCountdown() {
    auto* text = _countdown.Get();
    if (!text) return;
    if (_watched) text->SetText("Thanks for watching!");
    else text->SetText("Ad ends in " + std::to_string(static_cast<int>(std::ceil(SecondsLeft()))) + " s");
}

void TestAdPanel::Update() {
    const double now = engine::World::Get().Clock().RealTime;
    if (!_watched && now >= _openedAt + _watchSeconds) {
        _watched = true;
        auto watched = std::move(_onWatched);
        _onWatched = nullptr;
        if (watched) watched();
    }
    ShowCountdown();
    // The auto close counts from the end of the watch time: opened at 100 with watchSeconds 5 and
    // autoClose 2, the panel is watched at 105 and closes on the first Update at or after 107.
    if (_watched && _autoClose > 0 && now >= _openedAt + _watchSeconds + _autoClose) Close();
}

void TestAdPanel::Close() {
    auto close = std::move(_onClose);
    _onClose = nullptr;
    // Dropped unrun, so a panel closed early cannot still report itself watched.
    _onWatched = nullptr;
    if (NodePtr() && !IsDestroyPending()) engine::World::Get().Destroy(&GetNode());
    if (close) close();
}

void TestAdPanel::OnDestroy() {
    if (auto* button = _closeButton.Get()) button->RemoveListener(_listener);
    // Torn down without the close button (scene teardown): the ad still closes, once.
    auto close = std::move(_onClose);
    _onClose = nullptr;
    if (close) close();
}
