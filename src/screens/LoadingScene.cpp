/*
 * Handles input on the title scene each frame: the back key first, then a new press that may spawn
 * a sparkle. Popups share one parent node, and the topmost one shown there decides what the back
 * key does and whether settings may open. Starting the game is a separate one-way path that
 * latches _isClick and loads the main scene after a delay.
 */
#include "screens/LoadingScene.h"

#include "core/GameManagerData.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/input/EventSystem.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/AppEvents.h"
#include "screens/ParentalGate.h"
#include "screens/PopupMaker.h"
#include "screens/UIManager.h"
#include "ui/Popup.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "ui/AudioManager.h"

void LoadingScene::Describe(engine::ClassBuilder<LoadingScene>& c) {
    c.Field("_blink", &LoadingScene::_blink)
        .Field("_EffBlink", &LoadingScene::_EffBlink)
        .Field("_popupParent", &LoadingScene::_popupParent)
        .Method("OnClickStart", &LoadingScene::OnClickStart);
}

void LoadingScene::ShowSettingPopup() {
    if (PopupMaker::TopShown(_popupParent.Get())) return;
    if (Popup* popup = PopupMaker::Make(_setting, UIManager::SETTING, _popupParent.Get())) {
        PopupMaker::PutOnTop(popup->GetNode());
        popup->Open();
    }
}

// The cast gives null both when no popup was made and when it is not a ParentalGate; onPassed is
// then dropped and never runs.
void LoadingScene::ShowParentalGate(std::function<void()> onPassed) {
    auto* gate = dynamic_cast<ParentalGate*>(PopupMaker::Make(_parentalGate, UIManager::PARENTAL_GATE, _popupParent.Get()));
    if (!gate) return;
    PopupMaker::PutOnTop(gate->GetNode());
    gate->SetInfo(std::move(onPassed));
}

void LoadingScene::OnBackKey() {
    if (Popup* popup = PopupMaker::TopShown(_popupParent.Get())) {
        // A popup that cannot be clicked yet still swallows the key, so the press does not fall
        // through to the quit gate.
        if (popup->CanClick()) popup->OnBackKey();
        return;
    }
    ShowParentalGate([] { engine::AppEvents::QuitRequest().Emit(); });
}

void LoadingScene::Update() {
    if (engine::KeyInput::WasPressed(engine::KeyInput::Key::Back)) OnBackKey();
    if (!engine::PointerInput::WentDown()) return;
    const engine::Vec2 screen = engine::PointerInput::Position();
    // Up to two UI elements under the pointer still count as empty space; a third one blocks the
    // sparkle.
    if (engine::EventSystem::UiHitCountAt(screen) > OVER_UI_ELEMENTS) return;
    engine::Camera* camera = engine::Camera::Main();
    auto blueprint = _EffBlink.Get();
    if (!camera || !blueprint) return;
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // A collider under the point also blocks it. Without a physics world the sparkle is still
    // made.
    if (engine::Physics2D* physics = engine::Physics2D::Current(); physics && physics->OverlapPoint({world.x, world.y}))
        return;
    if (engine::Node* eff = engine::Instantiate(*blueprint, nullptr)) {
        eff->SetPosition({world.x, world.y, 0});
        engine::World::Get().DestroyAfter(eff, SPARKLE_SECONDS);
    }
}

void LoadingScene::OnClickStart() {
    const GameManagerData* data = GameManagerData::IfExists();
    // With no GameManagerData there is nothing to wait for, so the press is accepted.
    if (_isClick || (data && !data->IsLoadDone)) return;
    _isClick = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
    if (engine::Node* blink = _blink.Get()) blink->SetActive(true);
    engine::Invoke(this, START_DELAY, [] { engine::World::Get().LoadScene(MAIN_SCENE); }, true);
}
