/*
 * Switches the record player's visuals and the stage song together, with _isActive as the shared
 * state. IsOnStage is the switch: it needs a stage, ignores repeats and refuses to go off while a
 * doll remains. Start begins dark, then goes through that switch if the games manager already
 * reports a doll on stage.
 */
#include "props/VinylController.h"

#include "engine/audio/MusicSource.h"
#include "engine/scene/World.h"
#include "props/StageController.h"
#include "room/GamesManager.h"
#include "ui/AudioManager.h"

void VinylController::Awake() { FindStage(); }

StageController* VinylController::FindStage() {
    // The first stage found is kept; until there is one, each call searches again.
    if (stage) return stage.Get();
    if (engine::World* world = engine::World::Current())
        for (StageController* s : world->FindObjectsOfType<StageController>()) {
            stage = s;
            break;
        }
    return stage.Get();
}

void VinylController::SetStage(StageController* s) { stage = s; }

void VinylController::Start() {
    // Hides the visuals directly, since _isActive begins false and IsOnStage(false) would return
    // as a repeat.
    Show(false);
    GamesManager* gm = GamesManager::IfExists();
    if (!gm || !gm->IsOnStage) return;
    IsOnStage(true);
    if (StageController* s = FindStage()) s->DisplayStar(true);
}

void VinylController::Show(bool isActive) {
    if (engine::Node* n = partical.Get()) n->SetActive(isActive);
    if (engine::Node* n = paticalSpotlight.Get()) n->SetActive(isActive);
    if (engine::Animator* a = animator.Get()) a->SetEnabled(isActive);
}

void VinylController::PlaySong() {
    AudioManager* audio = AudioManager::Instance();
    if (audio && _isActive) audio->PlayOnStage(audio->Clip(_soundOnStage));
}

void VinylController::IsOnStage(bool isActive) {
    StageController* s = FindStage();
    if (!s) return;
    if (isActive == _isActive) return;     // a second doll arriving restarts nothing
    // The leaving doll must be out of the stage's child list before this call, or the player stays
    // on.
    if (!isActive && s->IsHasDoll()) return;  // some doll still performs
    _isActive = isActive;
    Show(isActive);
    if (isActive) {
        PlaySong();
        CallAfter(ROOM_MUSIC_SECONDS, [this] {
            AudioManager* audio = AudioManager::Instance();
            const auto* music = audio ? audio->BgMusic() : nullptr;
            // Replays only if the player is still on and another clip has taken over, so a stage
            // song that is still current is not restarted.
            if (music && _isActive && music->ClipName() != _soundOnStage) PlaySong();
        });
    } else if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOutStage();
    }
}

void VinylController::DumpState(nlohmann::ordered_json& out) const { out["playing"] = _isActive; }
