#pragma once
#include <nlohmann/json.hpp>

#include "app/AppOptions.h"

namespace app {

// Puts the game into a running engine: registers every component class, installs the
// scene loader, opens the first scene (or castle) and answers the driver's dump.
class GameBootstrap {
public:
    static constexpr const char* DEMO_SCENE = "Demo";
    static constexpr const char* TITLE_SCENE = "Title";
    static constexpr const char* GAMEPLAY_SCENE = "Gameplay";

    // Every component class of the engine and the game; safe to call more than once.
    static void RegisterAllComponents();
    static bool Start(const AppOptions& options);
    static void Stop();
    // The driver's dump: the documented members first, in their order, then any others.
    static nlohmann::ordered_json CollectDump();
};

}  // namespace app
