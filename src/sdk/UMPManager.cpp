/*
 * Runs the consent step that comes before ads. InitUMP stores three functions and starts Init,
 * which requests a consent update, pauses the game while the form is loaded and shown, and resumes
 * it on the reply. Finish then records the outcome and runs the stored callback only if ads may be
 * requested. The replies arrive through callbacks, so _state tells the dump how far the step has
 * come.
 */
#include "sdk/UMPManager.h"

#include "engine/content/Registry.h"
#include "engine/scene/World.h"
#include "sdk/AdStack.h"
#include "sdk/PL_Utils.h"

namespace PellimarSDK {

namespace {
// An empty function is skipped and a std::exception is logged, so a failing pause or resume step
// does not stop the consent flow; other thrown types pass through.
void RunGuarded(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        PL_Utils::Log(std::string("consent: ") + what + " failed: " + e.what(), PL_Utils::LogType::Error);
    }
}
}  // namespace

void UMPManager::Describe(engine::ClassBuilder<UMPManager>& c) {
    c.Field("_isDebug", &UMPManager::_isDebug).Field("_testDeviceIds", &UMPManager::_testDeviceIds);
}

void UMPManager::Awake() {
    Singleton::Awake();
    // A second copy stops here, so it neither survives scene loads nor replaces the installed
    // manager.
    if (Instance() != this) return;
    if (engine::World* w = engine::World::Current(); w && NodePtr()) w->DontDestroyOnLoad(GetNode().Root());
    AdStack::SetUMP(this);
}

void UMPManager::OnDestroy() {
    AdStack::Uninstall(static_cast<IUMPManager*>(this));
    Singleton::OnDestroy();
}

void UMPManager::InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
                         std::function<void()> resumeFunc) {
    _callback = std::move(callback);
    _pauseFunc = std::move(pauseFunc);
    _resumeFunc = std::move(resumeFunc);
    Init();
}

void UMPManager::PauseGame() {
    _paused = true;
    engine::World::Get().Clock().TimeScale = 0;
    RunGuarded(_pauseFunc, "pause step");
}

void UMPManager::ResumeGame() {
    _paused = false;
    engine::World::Get().Clock().TimeScale = 1;
    RunGuarded(_resumeFunc, "resume step");
}

void UMPManager::Init() {
    IConsentSdk* consent = AdStack::Consent();
    if (!consent) {
        PL_Utils::Log("no consent SDK: ads stay off this run", PL_Utils::LogType::Warning);
        _state = "ads not allowed";
        // Returns without Finish: the game was not paused and the stored callback is not run.
        return;
    }
    IConsentSdk::RequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = true;  // every player of this game is a young child
    if (_isDebug) {
        parameters.DebugGeographyEea = true;
        parameters.TestDeviceHashedIds = _testDeviceIds;
    }
    _state = "updating";
    // The reply may come after this component is destroyed, so both lambdas test a Ref instead of
    // using this.
    engine::Ref<UMPManager> self(this);
    consent->RequestConsentInfoUpdate(parameters, [self](std::optional<std::string> error) {
        if (!self) return;
        // Fetched again in each reply, because the installed SDK may have changed since the
        // request.
        IConsentSdk* sdk = AdStack::Consent();
        if (error) {
            PL_Utils::Log("consent information update failed: " + *error, PL_Utils::LogType::Warning);
            // A failed update does not by itself forbid ads: the SDK's own answer decides, with no
            // form and no pause.
            self->Finish(sdk && sdk->CanRequestAds());
            return;
        }
        if (!sdk) return self->Finish(false);
        self->PauseGame();
        self->_state = "form";
        sdk->LoadAndShowConsentFormIfRequired([self](std::optional<std::string> formError) {
            if (!self) return;
            // Resumes before the error is looked at, so a failed form cannot leave the game
            // paused.
            self->ResumeGame();
            if (formError) PL_Utils::Log("consent form failed: " + *formError, PL_Utils::LogType::Warning);
            IConsentSdk* after = AdStack::Consent();
            self->Finish(after && after->CanRequestAds());
        });
    });
}

void UMPManager::Finish(bool runCallback) {
    _state = runCallback ? "ads allowed" : "ads not allowed";
    if (!runCallback) {
        PL_Utils::Log("consent does not allow ads: none are requested this run");
        return;
    }
    // Moved out and cleared before it runs, so it runs at most once for each InitUMP call, and a
    // new InitUMP from inside it keeps its own callback.
    auto callback = std::move(_callback);
    _callback = nullptr;
    RunGuarded(callback, "continuation");
}

nlohmann::ordered_json UMPManager::Dump() const {
    return {{"state", _state}, {"gamePaused", _paused}};
}

}  // namespace PellimarSDK
