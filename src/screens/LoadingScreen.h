#pragma once
#include <functional>
#include <string>

#include "core/ILoadingScreen.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class AlphaGroup;
class Image;
class Text;
}  // namespace engine

// The title scene's start-up bar: it fills over FILL_SECONDS while the ad stack starts, or
// ends FORCED_SECONDS after the app-open ad logic forces it, then fades and sets
// GameManagerData::IsLoadDone (banners and the title's start button wait for that).
// Every tween runs on real time, so a game paused by the consent form does not stop it.
class LoadingScreen : public engine::ComponentT<LoadingScreen>, public ILoadingScreen {
public:
    static constexpr float FILL_SECONDS = 10;
    static constexpr float FORCED_SECONDS = 0.5f;
    static constexpr float FADE_SECONDS = 0.35f;
    static constexpr float DOT_SECONDS = 0.4f;
    static constexpr int MAX_DOTS = 3;
    static constexpr const char* TEXT = "LOADING";

    void LoadingEffect(std::function<void()> callBack);
    void ForceDoneLoad() override;
    float Fill() const;
    bool IsFinishing() const { return _isFinishing; }
    // The live start-up bar (in the title scene), or null.
    static LoadingScreen* Current() { return _current.Get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<LoadingScreen>& c);

private:
    void FadeOut();
    void KillTweens();

    engine::Ref<engine::Image> _loadingProgress;
    engine::Ref<engine::Text> _loadingText;
    engine::Ref<engine::AlphaGroup> _cvGroup;
    float _percent = 0;
    std::string _loadingString;
    std::function<void()> _loadingCallBack;
    double _dotsStartedAt = -1;  // real time of the dot animation's start; -1 = stopped
    bool _isFinishing = false;   // the bar has reached its end (or been forced); it ends once
    static inline engine::Ref<LoadingScreen> _current;
};
