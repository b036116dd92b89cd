/*
 * Runs one palette swatch: its colour, its selection frame and its ad lock. A tap on an open
 * swatch asks DrawManager to select it; a tap on a locked one requests an ad, and OnRewarded then
 * stores the unlock and selects the swatch.
 */
#include "painting/ColorPreview.h"

#include <algorithm>

#include "core/IUIManager.h"
#include "core/UserData.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "painting/DrawManager.h"

bool ColorPreview::IsLockedIndex(int id) {
    const auto& locked = UserData::ListInDexAdsColor;
    return std::find(locked.begin(), locked.end(), id) != locked.end();
}

void ColorPreview::SetData(int id, engine::SpritePtr sprite, Configs::TypeTool type) {
    _id = id;
    // Copied here before the parameter is moved into the image below.
    _colour = sprite;
    if (engine::Image* image = _imgPreview.Get()) image->SetSprite(std::move(sprite));
    typeTool = type;
    if (IsLockedIndex(id)) {
        // The unlock is looked up per tool, so the same index can be open for one tool and locked
        // for another.
        _isLock = !UserData{}.CheckUnLockColor(type, id);
        if (engine::Node* badge = _icAds.Get()) badge->SetActive(_isLock);
    } else {
        _isLock = false;
    }
}

void ColorPreview::SelectPreview(bool isSelected) {
    // A selected swatch does not show the ad badge. Deselecting leaves the badge alone, which is
    // why InitItem hides it separately.
    if (isSelected) ResetIcon();
    _isSelected = isSelected;
    if (engine::Node* frame = _icSelected.Get()) frame->SetActive(isSelected);
}

void ColorPreview::InitItem() {
    SelectPreview(false);
    ResetIcon();
}

void ColorPreview::ResetIcon() {
    if (engine::Node* badge = _icAds.Get()) badge->SetActive(false);
}

void ColorPreview::OnClickItem() {
    DrawManager* manager = DrawManager::IfExists();
    if (!manager || manager->IsComplete) return;
    if (_isLock) {
        if (_waitingForAd) return;
        _waitingForAd = true;
        // The ad's answer can arrive after the swatch is gone, so the callback goes through a Ref
        // and checks it.
        engine::Ref<ColorPreview> self(this);
        auto done = [self](bool rewarded) {
            if (ColorPreview* p = self.Get()) p->OnRewarded(rewarded);
        };
        // Without a navigator no ad can be shown.
        if (IUIManager* ui = IUIManager::Current()) ui->ShowUnlockItem(done);
        else done(false);
        return;
    }
    if (!_isSelected) manager->SelectPreview(*this);
}

void ColorPreview::OnRewarded(bool rewarded) {
    // Cleared on success and failure alike, or a swatch whose ad failed would ignore later taps.
    _waitingForAd = false;
    if (!rewarded) {
        if (IUIManager* ui = IUIManager::Current()) ui->ShowToast(NO_ADS_TOAST);
        return;
    }
    UserData{}.SaveUnlockColor(typeTool, _id);
    _isLock = false;
    DrawManager* manager = DrawManager::IfExists();
    if (manager && !_isSelected) manager->SelectPreview(*this);
}
