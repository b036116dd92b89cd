#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "sdk/IUMPManager.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace PellimarSDK {

// Settles consent before any ad is requested: updates the consent information, pauses the
// game (time scale 0) while the consent form is up, resumes it when the form is dismissed,
// then runs the continuation if the consent SDK says ads may be requested. A consent error
// starts ads only when the SDK still says they may be requested. The request is tagged
// under the age of consent (a game for young children). Kept across scene loads; installed
// as the consent step of PellimarSDK::AdStack while it exists.
class UMPManager : public Singleton<UMPManager>, public IUMPManager {
public:
    bool _isDebug = false;
    std::vector<std::string> _testDeviceIds;

    void InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
                 std::function<void()> resumeFunc) override;
    void PauseGame();
    void ResumeGame();

    // "not started", "updating", "form", "ads allowed", "ads not allowed".
    const std::string& State() const { return _state; }
    nlohmann::ordered_json Dump() const;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<UMPManager>& c);

private:
    void Init();
    void Finish(bool runCallback);

    std::function<void()> _callback;  // runs once, when ads may be requested
    std::function<void()> _pauseFunc, _resumeFunc;
    std::string _state = "not started";
    bool _paused = false;  // the game is held at time scale 0 for the form
};

}  // namespace PellimarSDK
