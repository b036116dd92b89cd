/*
 * Stores a starting value for one flag and listens for the first remote-configuration result.
 * Awake writes _isEnableQC under HIEN_QC until REMOTE_CHECK_QC holds 1, so later launches keep
 * what is stored; the listener disconnects itself after one result, successful or not.
 */
#include "sdk/CheckQC.h"

#include "engine/content/Registry.h"
#include "engine/store/Settings.h"
#include "sdk/FirebaseManager.h"
#include "sdk/PL_Utils.h"

namespace PellimarSDK {

void CheckQC::Describe(engine::ClassBuilder<CheckQC>& c) { c.Field("_isEnableQC", &CheckQC::_isEnableQC); }

void CheckQC::Awake() {
    Singleton::Awake();
    if (Instance() != this) return;
    if (engine::World* w = engine::World::Current(); w && NodePtr()) w->DontDestroyOnLoad(GetNode().Root());
    engine::Settings& store = engine::Settings::Instance();
    if (store.GetInt(REMOTE_CHECK_QC, 0) != 1) {
        store.SetInt(HIEN_QC, PL_Utils::BoolToInt(_isEnableQC));
        store.SetInt(REMOTE_CHECK_QC, 1);
    }
    engine::Ref<CheckQC> self(this);
    _listener = FirebaseManager::OnRemoteConfigFetched.Connect([self](bool result) {
        if (!self) return;
        // Disconnects first: FirebaseManager can emit false and later true in one run, and just
        // the first counts.
        self->StopListening();
        self->_heard = true;
        PL_Utils::Log(std::string("Check QC Receive firebase result ") + (result ? "True" : "False"));
    });
}

void CheckQC::StopListening() {
    if (_listener >= 0) FirebaseManager::OnRemoteConfigFetched.Disconnect(_listener);
    _listener = -1;
}

void CheckQC::OnDestroy() {
    StopListening();
    Singleton::OnDestroy();
}

}  // namespace PellimarSDK
