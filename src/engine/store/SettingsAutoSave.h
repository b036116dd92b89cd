#pragma once

#include <cstdint>

namespace engine {

class World;

// Keeps the stored settings on disk while the game runs, so a kill loses nothing the player
// did: they are saved when the app goes to the background (a mobile app is usually killed
// there, never told it quits), and after changes, at most once per THROTTLE_SECONDS of real
// time (a change comes to disk within that time; a burst of changes is one write). Every
// save is atomic (Settings::Save). The app saves once more when it quits.
class SettingsAutoSave {
public:
    static constexpr double THROTTLE_SECONDS = 1.0;
    // After a failed save (logged by Settings), the next try waits this long.
    static constexpr double RETRY_SECONDS = 30.0;

    explicit SettingsAutoSave(World& world);
    ~SettingsAutoSave();
    SettingsAutoSave(const SettingsAutoSave&) = delete;
    SettingsAutoSave& operator=(const SettingsAutoSave&) = delete;

    // The end-of-frame step: saves pending changes once the throttle allows. `realTime` is
    // the world's unscaled clock, so a paused game still saves.
    void Tick(double realTime);
    // Saves pending changes now; true when nothing is left unsaved.
    bool SaveNow();

private:
    void Save(double realTime);

    World& _world;
    int _hook = 0;
    int _pauseConnection = 0;
    bool _tried = false;  // a save was tried, so _nextTry holds when the next may run
    double _nextTry = 0;
};

} // namespace engine
