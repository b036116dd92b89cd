#pragma once

namespace PellimarSDK {

// App-open ads; started once consent is settled.
class IAppOpenAdManager {
public:
    virtual ~IAppOpenAdManager() = default;
    virtual void Init() = 0;
};

}  // namespace PellimarSDK
