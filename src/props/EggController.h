#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "props/PropController.h"

// The egg that hatches a pet. Its step is the egg item's StepEgg (kept in the room file):
// 0, 1, 2 are the whole egg and its cracks, each tap plays one crack (the animator, whose
// clip calls UpdateSpriteEgg at its end); the third crack opens it (step 3: the hatching
// object and the sparkle show, the egg becomes draggable) and HATCH_SECONDS later the pet
// is out (step 4). Taps during a crack or from step 3 on do nothing.
//
// The picture is _listSprite[StepEgg]. A saved step is clamped to the pictures there are,
// and an egg saved while hatching (step 3: the room was left within the hatch second)
// comes back hatched.
class EggController : public engine::ComponentT<EggController, PropController> {
public:
    static constexpr int HATCHING_STEP = 3;
    static constexpr int PET_STEP = 4;
    static constexpr float HATCH_SECONDS = 1.0f;
    static constexpr const char* EVENT_FIRST_HATCH = "Break_egg";

    int _idEgg = 0;

    void InitData();
    // The end of a crack.
    void UpdateSpriteEgg();
    void OpenPet();
    void DisableBroke();
    void DisableAnimator();
    void SetActiveBroke(bool isActive);
    bool IsCracking() const;
    int Step() const;

    void SetParts(engine::Animator* crack, std::vector<engine::SpritePtr> steps, engine::Node* broke, engine::Node* blink) {
        _animator = crack;
        _listSprite = std::move(steps);
        _animBroke = broke;
        _blink = blink;
    }

    void Start() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_idEgg", &EggController::_idEgg)
            .Field("_listSprite", &EggController::_listSprite)
            .Field("_animator", &EggController::_animator)
            .Field("_spriteRenderer", &EggController::_spriteRenderer)
            .Field("_blink", &EggController::_blink)
            .Field("_animBroke", &EggController::_animBroke)
            .Method("UpdateSpriteEgg", std::function<void(EggController&, const std::string&)>(
                                           [](EggController& egg, const std::string&) { egg.UpdateSpriteEgg(); }))
            .Method("DisableBroke", std::function<void(EggController&, const std::string&)>(
                                        [](EggController& egg, const std::string&) { egg.DisableBroke(); }));
    }

private:
    void ShowStep();
    int LastStep() const;

    std::vector<engine::SpritePtr> _listSprite;  // index = step
    engine::Ref<engine::Animator> _animator;     // enabled while a crack plays
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Node> _blink, _animBroke;
    bool _cracking = false;  // a crack without an animator is over at once
};
