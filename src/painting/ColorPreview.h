#pragma once
#include <functional>

#include "core/Configs.h"
#include "engine/content/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

// One colour swatch of the painting palette. Swatches at the locked indexes stay locked for
// a tool until a rewarded ad unlocks them; the unlock is stored per tool and index.
class ColorPreview : public engine::ComponentT<ColorPreview> {
public:
    static constexpr const char* NO_ADS_TOAST = "No Ads available!";

    int Id() const { return _id; }
    Configs::TypeTool TypeTool() const { return typeTool; }
    bool IsLock() const { return _isLock; }
    bool IsSelected() const { return _isSelected; }
    const engine::SpritePtr& Colour() const { return _colour; }

    void SetData(int id, engine::SpritePtr sprite, Configs::TypeTool type);
    void SelectPreview(bool isSelected);
    virtual void OnClickItem();
    void InitItem();
    void UpdateVisual() { ResetIcon(); }
    void ResetIcon();
    void SetState() {}

    template <class B> static void Describe(B& c) {
        c.Field("_imgPreview", &ColorPreview::_imgPreview)
            .Field("_icAds", &ColorPreview::_icAds)
            .Field("_icSelected", &ColorPreview::_icSelected)
            .Field("_icLock", &ColorPreview::_icLock)
            .Field("_icNone", &ColorPreview::_icNone)
            .Field("_lockType", &ColorPreview::_lockType)
            .Method("OnClickItem", &ColorPreview::OnClickItem);
    }

private:
    void OnRewarded(bool rewarded);
    static bool IsLockedIndex(int id);

    engine::Ref<engine::Image> _imgPreview;
    engine::Ref<engine::Node> _icAds;
    engine::Ref<engine::Node> _icSelected;
    engine::Ref<engine::Node> _icLock;  // badges laid out by the art, not driven here
    engine::Ref<engine::Node> _icNone;
    Configs::TypeTool typeTool = Configs::TypeTool::Spray;
    Configs::LOCK_TYPE _lockType = Configs::LOCK_TYPE::NONE;
    engine::SpritePtr _colour;
    bool _isLock = false;
    bool _isSelected = false;
    bool _waitingForAd = false;  // one ad request at a time: a second tap waits for the first
    int _id = 0;
};
