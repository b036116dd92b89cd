#pragma once
#include <functional>
#include <string>

#include "engine/render/Animator.h"
#include "props/PropController.h"

class StageController;

// The stage's record player: while dolls perform on the room's stage it spins (animator on),
// shows its notes and spotlight and plays the stage song in place of the room's music. The
// first doll to arrive switches it on (later ones change nothing); it goes off when the last
// doll has left. The games manager reaches it by class name ("IsOnStage").
class VinylController : public engine::ComponentT<VinylController, PropController> {
public:
    // The room's music starts when the loading screen goes (0.5 s of real time after the room
    // is built): a player switched on at load plays its song again after that.
    static constexpr float ROOM_MUSIC_SECONDS = 0.8f;

    void Awake() override;
    void Start() override;
    void IsOnStage(bool isActive);
    bool IsPlaying() const { return _isActive; }
    void SetStage(StageController* stage);
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("partical", &VinylController::partical)
            .Field("paticalSpotlight", &VinylController::paticalSpotlight)
            .Field("animator", &VinylController::animator)
            .Field("_soundOnStage", &VinylController::_soundOnStage)
            .Method("IsOnStage", std::function<void(VinylController&, const std::string&)>(
                                     [](VinylController& v, const std::string& on) { v.IsOnStage(on == "1" || on == "true"); }));
    }

    engine::Ref<engine::Node> partical;
    engine::Ref<engine::Node> paticalSpotlight;
    engine::Ref<engine::Animator> animator;

private:
    // The room's stage: found when the player is made, or later when the stage's template
    // comes after the player's.
    StageController* FindStage();
    void Show(bool isActive);
    void PlaySong();

    std::string _soundOnStage = "STAGE";  // clip name of the stage song
    engine::Ref<StageController> stage;   // the room's stage, found at creation
    bool _isActive = false;               // switched on by a doll on the stage
};
