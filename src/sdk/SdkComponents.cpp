#include "sdk/SdkComponents.h"

#include "engine/content/Registry.h"
#include "sdk/Banner.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Interstitials.h"
#include "sdk/MediationManager.h"
#include "sdk/Rewarded.h"
#include "sdk/SDKManager.h"

void RegisterSdkComponents() {
    using namespace PellimarSDK;
    PLAYHOUSE_REGISTER_COMPONENT(FirebaseManager);
    PLAYHOUSE_REGISTER_COMPONENT(SDKManager);
    PLAYHOUSE_REGISTER_COMPONENT(MediationManager);
    PLAYHOUSE_REGISTER_COMPONENT(Interstitials);
    PLAYHOUSE_REGISTER_COMPONENT(Rewarded);
    PLAYHOUSE_REGISTER_COMPONENT(Banner);
}
