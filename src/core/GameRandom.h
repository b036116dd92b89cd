#pragma once
#include <cstdint>
#include <random>

// The game's own random choices (a candy's colour, the loading bar's length) come from one
// generator seeded with the run's seed (--seed, 1 when none is given), so two headless runs
// with the same seed and the same input play out the same. The app seeds it at start-up.
class GameRandom {
public:
    static void Seed(uint32_t seed) { Generator().seed(seed); }
    // A uniform whole number in [lo, hi].
    static int Range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Generator()); }
    // A uniform number in [lo, hi).
    static float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(Generator()); }

private:
    static std::mt19937& Generator() {
        static std::mt19937 generator{1};
        return generator;
    }
};
