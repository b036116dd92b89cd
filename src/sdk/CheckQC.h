#pragma once
#include "core/Singleton.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace PellimarSDK {

// Seeds the stored flag "hien_qc" at the first launch (the remote copy overwrites it later)
// and logs the first remote-configuration result. Kept across scene loads.
class CheckQC : public Singleton<CheckQC> {
public:
    static constexpr const char* HIEN_QC = "hien_qc";
    static constexpr const char* REMOTE_CHECK_QC = "remote_check_qc";

    bool _isEnableQC = true;

    bool HasHeardResult() const { return _listener < 0 && _heard; }

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<CheckQC>& c);

private:
    void StopListening();
    int _listener = -1;  // the OnRemoteConfigFetched listener until the first result
    bool _heard = false;
};

}  // namespace PellimarSDK
