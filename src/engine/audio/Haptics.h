#pragma once
#include <nlohmann/json.hpp>

namespace engine {

// Short vibrations. With a rumble-capable controller or haptic device the
// vibration is real; either way every call is recorded for the dump.
class Haptics {
public:
    struct Record {
        int Count = 0;      // accepted calls
        int LastMs = 0;     // duration of the last accepted call
        int Delivered = 0;  // calls a device actually rumbled for
    };

    static constexpr int MAX_MS = 5000;

    // Opens the first rumble device unless headless. Safe to call again.
    static void Open(bool headless);
    static void Close();
    static bool HasDevice();

    // Vibrates for ms milliseconds (clamped to MAX_MS). A duration of 0 or
    // less does nothing. Device failures are ignored. True when a device rumbled.
    static bool Vibrate(int ms);

    static const Record& State();
    static void ResetRecord();
    static nlohmann::ordered_json Dump();
};

}  // namespace engine
