#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace PellimarSDK {

// The ad-quality service's settings. No ad-quality service runs in this game (nothing leaves
// the device), so the component only holds them.
class AdQuality : public engine::ComponentT<AdQuality> {
public:
    std::string APP_KEY;
    bool _testMode = true;

    template <class B> static void Describe(B& c) {
        c.Field("APP_KEY", &AdQuality::APP_KEY).Field("_testMode", &AdQuality::_testMode);
    }
};

}  // namespace PellimarSDK
