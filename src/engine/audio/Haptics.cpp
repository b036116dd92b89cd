/*
 * Finds one rumble device and sends vibrations to it, counting accepted requests whether or not a
 * device exists. Open() prefers a game controller and turns to plain haptic devices only when no
 * controller can rumble. All state is static and so shared by the whole process; Close() drops the
 * device but leaves the record for ResetRecord() to clear.
 */
#include "engine/audio/Haptics.h"

#include <algorithm>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// At most one of the two handles is set. SubsystemsUp tells Close() whether there is an SDL init
// to undo.
struct Devices {
    bool SubsystemsUp = false;
    SDL_GameController* Controller = nullptr;
    SDL_Haptic* Haptic = nullptr;
};

Devices s_devices;
Haptics::Record s_record;

void OpenFirstRumbler() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (auto* pad = SDL_GameControllerOpen(i)) {
            if (SDL_GameControllerHasRumble(pad)) {
                s_devices.Controller = pad;
                spdlog::info("haptics: rumble on '{}'", SDL_GameControllerName(pad));
                return;
            }
            SDL_GameControllerClose(pad);
        }
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        if (auto* haptic = SDL_HapticOpen(i)) {
            // SDL needs the rumble effect initialised before SDL_HapticRumblePlay() can be used,
            // so a device that fails this is closed and the search goes on.
            if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
                s_devices.Haptic = haptic;
                spdlog::info("haptics: rumble on haptic device {}", i);
                return;
            }
            SDL_HapticClose(haptic);
        }
    }
}

}  // namespace

void Haptics::Open(bool headless) {
    if (headless || HasDevice()) return;
    // When an earlier call found no device, the subsystems are still up, so calling again only
    // repeats the search.
    if (!s_devices.SubsystemsUp) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
            spdlog::info("haptics: none ({}), vibrations are only recorded", SDL_GetError());
            return;
        }
        s_devices.SubsystemsUp = true;
    }
    OpenFirstRumbler();
}

void Haptics::Close() {
    // The handles are closed while their subsystems are still up.
    if (s_devices.Controller) SDL_GameControllerClose(s_devices.Controller);
    if (s_devices.Haptic) SDL_HapticClose(s_devices.Haptic);
    s_devices.Controller = nullptr;
    s_devices.Haptic = nullptr;
    if (s_devices.SubsystemsUp) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
        s_devices.SubsystemsUp = false;
    }
}

bool Haptics::HasDevice() { return s_devices.Controller || s_devices.Haptic; }

bool Haptics::Vibrate(int ms) {
    if (ms <= 0) return false;
    // Clamped before recording: a request for 8000 ms is stored and played as 5000.
    ms = std::min(ms, MAX_MS);
    ++s_record.Count;
    s_record.LastMs = ms;
    bool rumbled = false;
    // A failing device is not the player's problem: the call is simply not delivered.
    if (s_devices.Controller) {
        // Both motors run at about half strength, 0x7FFF of 0xFFFF, in line with the 0.5 used for
        // haptic devices.
        rumbled = SDL_GameControllerRumble(s_devices.Controller, 0x7FFF, 0x7FFF,
                                           static_cast<Uint32>(ms)) == 0;
    } else if (s_devices.Haptic) {
        rumbled = SDL_HapticRumblePlay(s_devices.Haptic, 0.5f, static_cast<Uint32>(ms)) == 0;
    }
    if (rumbled) ++s_record.Delivered;
    return rumbled;
}

const Haptics::Record& Haptics::State() { return s_record; }

void Haptics::ResetRecord() { s_record = {}; }

nlohmann::ordered_json Haptics::Dump() {
    return {{"count", s_record.Count},
            {"lastMs", s_record.LastMs},
            {"delivered", s_record.Delivered},
            {"device", HasDevice()}};
}

}  // namespace engine
