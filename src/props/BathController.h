#pragma once
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "props/HubListener.h"
#include "props/PropController.h"

// A bath tub: bubble bath poured into it fills it with foam (shown after FOAM_DELAY, fading
// in over FOAM_SECONDS), then it sparkles and its soap sound may play. A pour while the foam
// fades in, or into a tub already foamy, changes nothing. Only the tub the bottle touched
// foams; the foam is not kept with the room.
//
// Each tub's fade has a tween id of its own, so disabling one tub never stops another's.
class BathController : public engine::ComponentT<BathController, PropController> {
public:
    static constexpr float FOAM_DELAY = 1;
    static constexpr float FOAM_SECONDS = 1;

    using PropController::PlaySound;
    // Bubble bath poured in: the foam fades in, unless it is already fading in or full.
    void ActiveAnim();
    // The soap sound, once the tub has foam.
    void PlaySound();

    bool IsUpdate() const { return _isUpdate; }
    bool IsEnableSoap() const { return _isEnableSoap; }
    float FoamOpacity() const { return _index; }
    // This tub's fade tween id.
    std::string TweenKey() const;
    void SetParts(engine::SpriteRenderer* foam, engine::ParticleSystem* eff) {
        _foam = foam;
        _eff = eff;
    }

    void Start() override;
    // Foam shown: it keeps drawing just over the tub, wherever the tub is moved.
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_foam", &BathController::_foam)
            .Field("_eff", &BathController::_eff)
            .Method("ActiveAnim", &BathController::ActiveAnim);
    }

private:
    void SetFoamOpacity(float value);
    void FoamDone();

    engine::Ref<engine::SpriteRenderer> _foam;  // the foam picture, hidden until poured
    engine::Ref<engine::ParticleSystem> _eff;
    bool _isUpdate = false;      // the foam is fading in
    bool _isEnableSoap = false;  // the tub is full of foam
    float _index = 0;            // foam opacity 0..1
    HubListener _onBubbleBath{EventManager::EVENT_TYPE::BUBBLE_BATH};
    HubListener _onSoapSound{EventManager::EVENT_TYPE::ON_PLAY_SOUND_BATH};
};
