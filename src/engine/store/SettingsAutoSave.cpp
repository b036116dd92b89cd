/*
 * Saves changed settings at the end of a frame, with a pause between attempts, and without that
 * pause when the app goes to the background. Both paths end in Save, which sets the earliest time
 * for the next frame's attempt.
 */
#include "engine/store/SettingsAutoSave.h"

#include "engine/scene/AppEvents.h"
#include "engine/scene/World.h"
#include "engine/store/Settings.h"

namespace engine {

SettingsAutoSave::SettingsAutoSave(World& world) : _world(world) {
    _hook = _world.AddPhaseHook(FramePhase::EndOfFrame, [this] { Tick(_world.Clock().RealTime); });
    _pauseConnection = AppEvents::Pause().Connect([this](bool background) {
        if (background) SaveNow();
    });
}

SettingsAutoSave::~SettingsAutoSave() {
    // Both callbacks hold this object's address, so they must be gone before it is.
    _world.RemovePhaseHook(_hook);
    AppEvents::Pause().Disconnect(_pauseConnection);
}

void SettingsAutoSave::Tick(double realTime) {
    if (!Settings::Instance().HasUnsavedChanges()) return;
    // Until the first attempt there is no time to wait for, so the first change is saved in the
    // frame it is seen.
    if (_tried && realTime < _nextTry) return;
    Save(realTime);
}

bool SettingsAutoSave::SaveNow() {
    if (Settings::Instance().HasUnsavedChanges()) Save(_world.Clock().RealTime);
    // True also when there was nothing to save.
    return !Settings::Instance().HasUnsavedChanges();
}

void SettingsAutoSave::Save(double realTime) {
    const bool ok = Settings::Instance().Save();
    _tried = true;
    _nextTry = realTime + (ok ? THROTTLE_SECONDS : RETRY_SECONDS);
}

} // namespace engine
