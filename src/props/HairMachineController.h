#pragma once
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "props/HubListener.h"
#include "props/PropController.h"

// The hair machine's panel: browse buttons show the style pictures one by one, the make
// button asks the salon chairs for the style shown; while the machine's animation plays
// ("MachineHair", whose events are PlayEff and SetClickable) the buttons do nothing.
//
// A machine disabled in the middle of its animation is clickable again when it comes back:
// the animation that would have said so never finishes.
class HairMachineController : public engine::ComponentT<HairMachineController, PropController> {
public:
    static constexpr const char* ANIM_STATE = "MachineHair";

    // Shows the picture of the current style at its own size.
    void SetUpData();
    // Browses by `delta` (-1 or +1), wrapping at both ends.
    void OnClickNegative(int delta);
    // Sends the shown style to the salon chairs.
    void OnClickMakeHair();
    // A doll is being restyled: the machine plays and stops taking clicks.
    void ActiveAnim();
    // Animation events.
    void PlayEff();
    void SetClickable();

    int Index() const { return _index; }
    bool IsClickable() const { return _isClick; }
    int CountStyles() const { return static_cast<int>(_listSprites.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void DumpState(nlohmann::ordered_json& out) const override;

    void SetParts(std::vector<engine::SpritePtr> sprites, engine::Image* image, engine::Animator* anim) {
        _listSprites = std::move(sprites);
        _image = image;
        _anim = anim;
    }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_listSprites", &HairMachineController::_listSprites)
            .Field("_image", &HairMachineController::_image)
            .Field("_anim", &HairMachineController::_anim)
            .Field("_eff", &HairMachineController::_eff)
            .Field("_index", &HairMachineController::_index)
            .Method("OnClickNegative", &HairMachineController::OnClickNegative)
            .Method("OnClickMakeHair", &HairMachineController::OnClickMakeHair)
            .Method("PlayEff", &HairMachineController::PlayEff)
            .Method("SetClickable", &HairMachineController::SetClickable);
    }

private:
    std::vector<engine::SpritePtr> _listSprites;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::ParticleSystem> _eff;
    int _index = 0;        // the style shown, always inside _listSprites (0 when it is empty)
    bool _isClick = true;  // false while the machine's animation plays
    HubListener _onPlay{EventManager::EVENT_TYPE::PLAY_MACHINE_HAIR};
};
