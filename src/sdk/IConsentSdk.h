#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace PellimarSDK {

// The consent-management SDK as UMPManager uses it. Completions run on the main thread.
class IConsentSdk {
public:
    struct RequestParameters {
        bool TagForUnderAgeOfConsent = true;
        bool DebugGeographyEea = false;
        std::vector<std::string> TestDeviceHashedIds;
    };
    using Done = std::function<void(std::optional<std::string> error)>;

    virtual ~IConsentSdk() = default;
    virtual void RequestConsentInfoUpdate(const RequestParameters& parameters, Done done) = 0;
    // Shows the form when one is required; done runs when it is dismissed (at once when none is needed).
    virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
    // Whether ads may be requested under the consent given so far.
    virtual bool CanRequestAds() const = 0;
};

}  // namespace PellimarSDK
