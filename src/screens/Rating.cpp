/*
 * Handles the star rating popup. Awake gives each star a pointer to this popup; SetStar updates
 * the stars, hides the popup and, for the top score with a link set, asks for the parental gate,
 * whose callback emits the link.
 */
#include "screens/Rating.h"

#include "engine/content/Registry.h"
#include "engine/scene/AppEvents.h"
#include "screens/Star.h"
#include "screens/UIManager.h"
#include "ui/AudioManager.h"

void Rating::Describe(engine::ClassBuilder<Rating>& c) {
    c.Base<Popup>()
        .Field("_listStars", &Rating::_listStars)
        .Field("_storeLink", &Rating::_storeLink)
        .Method("SetStar", &Rating::SetStar)
        .Method("OnClickClose", &Rating::OnClickClose);
}

void Rating::Awake() {
    for (auto& star : _listStars)
        if (Star* s = star.Get()) s->SetRatingPopup(this);
}

void Rating::SetStar(int index) {
    if (!CanClick()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
    // Each star compares its own index: a tap on 3 turns stars 1 to 3 on and 4 and 5 off.
    for (auto& star : _listStars)
        if (Star* s = star.Get()) s->ChangeState(index >= s->GetStarIndex());
    OnClickHide();
    if (index != TOP_STARS || _storeLink.empty()) return;
    // Leaving for the store: a grown-up first. The link is the build's own, never outside input.
    if (UIManager* ui = UIManager::IfExists())
        ui->ShowParentalGate([link = _storeLink] { engine::AppEvents::OpenUrl().Emit(link); });
}

void Rating::OnClickClose() {
    if (!CanClick()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
    OnClickHide();
}
