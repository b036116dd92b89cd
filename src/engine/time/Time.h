#pragma once
#include <cstdint>

namespace engine {

// The frame clocks. Game time follows the time scale (0 pauses it); real time does not.
struct Time {
    double GameTime = 0;      // seconds of scaled time since start
    double RealTime = 0;      // seconds of unscaled time since start
    float DeltaTime = 0;      // scaled seconds of the current frame
    float RealDeltaTime = 0;  // unscaled seconds of the current frame
    float TimeScale = 1;
    uint64_t FrameCount = 0;
    int TargetFrameRate = 60;
    static constexpr float FIXED_FRAME = 1.0f / 60.0f;  // headless and scripted frames

    void Advance(float realDelta) {
        RealDeltaTime = realDelta;
        DeltaTime = realDelta * TimeScale;
        RealTime += realDelta;
        GameTime += DeltaTime;
        ++FrameCount;
    }
};

}  // namespace engine
