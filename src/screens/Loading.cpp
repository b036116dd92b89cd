/*
 * Runs two real-time timers from one SetUpLoading call: the caller's follow-up at 0.5 s and the
 * bar's end at 1 s. The gap lets the follow-up replace what is underneath while this screen still
 * covers it. The bar's end then resets the UI layer, clears the games manager's loading flag and
 * destroys the node.
 */
#include "screens/Loading.h"

#include <array>

#include "core/IUIManager.h"
#include "engine/content/Registry.h"
#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "room/GamesManager.h"

namespace tw = engine::tween;

namespace {
constexpr std::array<const char*, 6> TEXTS = {"Loading.", "Loading..", "Loading...", "Loading", "Loading.", "Loading.."};
constexpr int LAYER_NORMAL = 600;
}  // namespace

void Loading::Describe(engine::ClassBuilder<Loading>& c) {
    c.Base<Scene>().Field("_loadingProgress", &Loading::_loadingProgress).Field("_loading", &Loading::_loading);
}

// Steps through TEXTS every 0.4 s and holds the last entry instead of wrapping: 1.0 s gives index
// 2, "Loading...", and anything past 2.4 s stays on index 5. Negative time counts as step 0.
const char* Loading::TextAt(double seconds) {
    const auto step = seconds < 0 ? 0 : static_cast<size_t>(seconds / TEXT_STEP_SECONDS);
    return TEXTS[step < TEXTS.size() ? step : TEXTS.size() - 1];
}

void Loading::StartText() { _textStartedAt = engine::World::Get().Clock().RealTime; }

// SetUpLoading may already have started the text, and restarting it here would make the dots jump
// back.
void Loading::Start() {
    if (_textStartedAt < 0) StartText();
}

void Loading::Update() {
    if (_textStartedAt < 0) return;
    if (engine::Text* text = _loading.Get())
        text->SetText(TextAt(engine::World::Get().Clock().RealTime - _textStartedAt));
}

void Loading::SetUpLoading(std::function<void()> callback) {
    StartText();
    engine::Image* bar = _loadingProgress.Get();
    if (bar) bar->SetFillAmount(0);
    engine::Invoke(this, FOLLOW_UP_SECONDS, [this, callback = std::move(callback)] {
        if (_followUpDone) return;
        _followUpDone = true;
        if (callback) callback();
    }, true);
    auto finish = [this] {
        if (IUIManager* ui = IUIManager::Current()) ui->SetUpLayerUI(LAYER_NORMAL);
        if (GamesManager* games = GamesManager::IfExists()) games->IsLoading = false;
        _textStartedAt = -1;
        _isAllowClick = true;
        engine::World::Get().Destroy(NodePtr());
    };
    if (bar)
        tw::DOFillAmount(bar, 1, FILL_SECONDS).SetUpdate(true).OnComplete(finish);
    else
        tw::DelayedCall(FILL_SECONDS, finish, true).SetTarget(this);
}

void Loading::OnDisable() {
    Scene::OnDisable();
    if (engine::Image* bar = _loadingProgress.Get()) tw::Kill(bar);
}
