/*
 * Plays a screen's show and hide transitions by tweening its root node, its content group and its
 * background. A show passes the click guard, calls Reset to make everything invisible, raises the
 * parts it needs and then animates them. A hide claims the screen through BeginHide, animates, and
 * finishes in EndHide, which runs the caller's callback and then destroys the node. The flags
 * _showing, _hiding and _hideEnded keep these paths apart, so a show is refused once a hide has
 * begun and a second hide is dropped along with its callback.
 */
#include "core/Scene.h"

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tw = engine::tween;

void Scene::Describe(engine::ClassBuilder<Scene>& c) {
    c.Field("_backGround", &Scene::_backGround)
        .Field("_sceneContent", &Scene::_sceneContent)
        .Field("_isAllowClick", &Scene::_isAllowClick);
}

engine::AlphaGroup* Scene::Content() const { return _sceneContent.Get(); }
engine::Image* Scene::Background() const { return _backGround.Get(); }

// Hiding wins over the other states, since a hide also clears _isAllowClick. A screen locked
// through SetAllowClick(false) reports "showing" even with no transition running.
const char* Scene::StateName() const {
    if (_hiding) return "hiding";
    if (_showing || !_isAllowClick) return "showing";
    return "shown";
}

void Scene::SetContentScale(float s) {
    if (auto* content = _sceneContent.Get()) content->GetNode().SetLocalScale({s, s, 1});
}

void Scene::SetContentAlpha(float a) {
    if (auto* content = _sceneContent.Get()) content->SetAlpha(a);
}

void Scene::SetBackgroundAlpha(float a) {
    if (auto* bg = _backGround.Get()) bg->SetAlpha(a);
}

// The content is stopped twice because its tweens have two targets: fades run on the alpha group,
// scaling and rotation on its node.
void Scene::KillTweens() {
    _sequence.Kill();
    tw::DOKill(NodePtr());
    if (auto* content = _sceneContent.Get()) {
        tw::Kill(content);
        tw::DOKill(&content->GetNode());
    }
    if (auto* bg = _backGround.Get()) tw::Kill(bg);
}

// Leaves background and content at alpha 0 and content at scale 0, so each show must call this
// first and raise the values afterwards. It also measures the frame, which SlideShow and SlideHide
// use as their travel distance; without a RectTransform the earlier size stays.
void Scene::Reset() {
    _sequence.Kill();
    _sequence = tw::NewSequence().SetTarget(this).SetUpdate(true);
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        const engine::Vec2 size = rect->Size();
        _frameWidth = size.x;
        _frameHeight = size.y;
    }
    SetBackgroundAlpha(0);
    SetContentAlpha(0);
    SetContentScale(0);
    if (auto* content = _sceneContent.Get()) content->GetNode().SetLocalRotation(0);
    GetNode().SetLocalScale({1, 1, 1});
    GetNode().SetLocalPosition({0, 0, 0});
}

void Scene::NormalShow() {
    if (!_isAllowClick || _hiding) return;
    Reset();
    SetContentScale(1);
    SetBackgroundAlpha(1);
    _isAllowClick = true;
    SetContentAlpha(1);
}

void Scene::NormalHide(Callback callback) {
    if (!BeginHide(std::move(callback))) return;
    EndHide();
}

// False means a hide is already under way: the caller must stop, and the new callback is not
// stored. Clearing _showing makes the state report the hide even when it interrupts a show.
bool Scene::BeginHide(Callback callback) {
    if (_hiding) return false;
    _hiding = true;
    _showing = false;
    _hideCallback = std::move(callback);
    return true;
}

void Scene::EndHide() {
    if (_hideEnded) return;
    // Set before the callback runs, so if the callback disables this screen, OnDisable does not
    // enter the ending again.
    _hideEnded = true;
    Callback callback = std::move(_hideCallback);
    _hideCallback = nullptr;
    // The callback runs while the node still exists; destruction is requested only afterwards.
    if (callback) callback();
    _isAllowClick = true;
    KillTweens();
    if (engine::World* world = engine::World::Current()) world->Destroy(NodePtr());
}

void Scene::SlideShow(SLIDE_DIRECTION direction) {
    if (!_isAllowClick || _hiding) return;
    Reset();
    SetBackgroundAlpha(1);
    SetContentScale(1);
    SetContentAlpha(1);
    _currentDirection = direction;
    // The start lies one full frame away, on the side the screen comes from: with a width of 1080,
    // LEFT_TO_RIGHT starts at x = -1080 and moves to 0.
    engine::Vec3 start{0, 0, 0};
    switch (direction) {
        case SLIDE_DIRECTION::LEFT_TO_RIGHT: start.x = -_frameWidth; break;
        case SLIDE_DIRECTION::RIGHT_TO_LEFT: start.x = _frameWidth; break;
        case SLIDE_DIRECTION::DOWN_TO_UP: start.y = -_frameHeight; break;
        case SLIDE_DIRECTION::UP_TO_DOWN: start.y = _frameHeight; break;
    }
    GetNode().SetLocalPosition(start);
    _showing = true;
    tw::DOLocalMove(NodePtr(), {0, 0, 0}, SLIDE_SECONDS).SetEase(tw::Ease::OutCubic).SetUpdate(true).OnComplete([this] {
        _showing = false;
        _isAllowClick = true;
    });
}

void Scene::SlideHide(Callback callback) {
    if (!BeginHide(std::move(callback))) return;
    // Leaves on the far side, carrying on in the direction of the last SlideShow: LEFT_TO_RIGHT at
    // width 1080 goes from 0 to 1080. A screen that never slid in uses the default, LEFT_TO_RIGHT.
    engine::Vec3 end{0, 0, 0};
    switch (_currentDirection) {
        case SLIDE_DIRECTION::LEFT_TO_RIGHT: end.x = _frameWidth; break;
        case SLIDE_DIRECTION::RIGHT_TO_LEFT: end.x = -_frameWidth; break;
        case SLIDE_DIRECTION::DOWN_TO_UP: end.y = _frameHeight; break;
        case SLIDE_DIRECTION::UP_TO_DOWN: end.y = -_frameHeight; break;
    }
    tw::DOKill(NodePtr());
    tw::DOLocalMove(NodePtr(), end, SLIDE_SECONDS).SetEase(tw::Ease::OutCubic).SetUpdate(true).OnComplete([this] {
        EndHide();
    });
}

void Scene::ScaleIn() {
    if (!_isAllowClick || _hiding) return;
    // Locked only after the guard above has passed, so a second call during the transition returns
    // there instead of restarting it.
    _isAllowClick = false;
    Reset();
    SetContentScale(SCALE_SMALL);
    _showing = true;
    if (auto* content = _sceneContent.Get()) {
        tw::DOScale(&content->GetNode(), 1.0f, SCALE_SECONDS).SetEase(tw::Ease::OutSine).SetUpdate(true).OnComplete([this] {
            _showing = false;
            _isAllowClick = true;
        });
        tw::DOFade(content, 1, SCALE_SECONDS).SetUpdate(true);
    } else {
        // With no content there is no scale tween to unlock the screen on completion, so it is
        // unlocked at once.
        _showing = false;
        _isAllowClick = true;
    }
    if (auto* bg = _backGround.Get()) tw::DOFade(bg, 1, SCALE_SECONDS).SetUpdate(true);
}

void Scene::ScaleOut(Callback callback) {
    if (!BeginHide(std::move(callback))) return;
    _isAllowClick = false;
    auto* content = _sceneContent.Get();
    if (!content) {
        EndHide();
        return;
    }
    // Stops a show still in progress, whose completion would otherwise set _isAllowClick in the
    // middle of the hide.
    KillTweens();
    _sequence = tw::NewSequence().SetTarget(this).SetUpdate(true);
    // Swells to 1.3, then shrinks to 0.01, at 0.3 s each, so the ending comes after 0.6 s.
    _sequence.Append(tw::DOScale(&content->GetNode(), SCALE_OUT_PEAK, SCALE_SECONDS).SetEase(tw::Ease::InCubic))
        .Append(tw::DOScale(&content->GetNode(), SCALE_SMALL, SCALE_SECONDS).SetEase(tw::Ease::OutCubic))
        .OnComplete([this] { EndHide(); });
}

void Scene::FadeIn() {
    if (!_isAllowClick || _hiding) return;
    _isAllowClick = false;
    Reset();
    SetContentScale(1);
    _showing = true;
    if (auto* bg = _backGround.Get()) tw::DOFade(bg, 1, FADE_SECONDS).SetUpdate(true);
    auto finish = [this] {
        _showing = false;
        _isAllowClick = true;
    };
    // Without content a delayed call of the same length stands in for the fade, so the screen
    // unlocks when the background is done.
    if (auto* content = _sceneContent.Get())
        tw::DOFade(content, 1, FADE_SECONDS).SetUpdate(true).OnComplete(finish);
    else
        tw::DelayedCall(FADE_SECONDS, finish, true).SetTarget(this);
}

void Scene::FadeOut(Callback callback) {
    if (!BeginHide(std::move(callback))) return;
    _isAllowClick = false;
    KillTweens();
    if (auto* bg = _backGround.Get()) tw::DOFade(bg, 0, FADE_SECONDS).SetUpdate(true);
    if (auto* content = _sceneContent.Get())
        tw::DOFade(content, 0, FADE_SECONDS).SetUpdate(true).OnComplete([this] { EndHide(); });
    else
        tw::DelayedCall(FADE_SECONDS, [this] { EndHide(); }, true).SetTarget(this);
}

void Scene::RotateShow() {
    if (!_isAllowClick || _hiding) return;
    _isAllowClick = false;
    Reset();
    SetBackgroundAlpha(1);
    SetContentAlpha(1);
    SetContentScale(SCALE_SMALL);
    auto* content = _sceneContent.Get();
    // _showing is not set yet at this point, so only the click lock has to be undone.
    if (!content) {
        _isAllowClick = true;
        return;
    }
    content->GetNode().SetLocalRotation(0);
    _showing = true;
    tw::DOLocalRotate(&content->GetNode(), ROTATE_TURNS, ROTATE_SECONDS).SetUpdate(true);
    tw::DOScale(&content->GetNode(), 1.0f, ROTATE_SECONDS).SetUpdate(true).OnComplete([this] {
        _showing = false;
        _isAllowClick = true;
    });
}

void Scene::RotateHide(Callback callback) {
    if (!BeginHide(std::move(callback))) return;
    _isAllowClick = false;
    auto* content = _sceneContent.Get();
    if (!content) {
        EndHide();
        return;
    }
    KillTweens();
    tw::DOLocalRotate(&content->GetNode(), ROTATE_TURNS, ROTATE_SECONDS).SetUpdate(true);
    // Rotation and scaling both last one second; only the scale tween carries the ending, so
    // EndHide is reached once.
    tw::DOScale(&content->GetNode(), SCALE_SMALL, ROTATE_SECONDS).SetUpdate(true).OnComplete([this] { EndHide(); });
}

void Scene::OnDisable() {
    // A screen switched off mid-hide still finishes its hide (callback, then destroy);
    // otherwise its running transition simply stops.
    if (_hiding && !_hideEnded && !IsDying()) {
        EndHide();
        return;
    }
    if (!IsDying()) {
        KillTweens();
        // The stopped tweens would have reset these flags on completion. Left as they were, a
        // screen enabled again would stay locked and refuse every later show.
        if (_showing) {
            _showing = false;
            _isAllowClick = true;
        }
    }
}

// Completion lambdas hold a raw this, so the tweens on the node, content and background are
// stopped before the component goes.
void Scene::OnDestroy() { KillTweens(); }
