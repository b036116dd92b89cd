/*
 * Registers the SDK layer's component classes and one enum with the content registry in a single
 * pass. It keeps no state and returns nothing, so a new component of this layer is added to the
 * list here.
 */
#include "sdk/SdkComponents.h"

#include "engine/content/Registry.h"
#include "sdk/AdMobBanner.h"
#include "sdk/AdQuality.h"
#include "sdk/AdScreensHost.h"
#include "sdk/Adbreak.h"
#include "sdk/AppOpenAdManager.h"
#include "sdk/Banner.h"
#include "sdk/CheckQC.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Interstitials.h"
#include "sdk/MediationManager.h"
#include "sdk/Rewarded.h"
#include "sdk/SDKManager.h"
#include "sdk/UMPManager.h"

// Declared in the global namespace, so the using directive is what lets the entries below name the
// classes without a qualifier.
void RegisterSdkComponents() {
    using namespace PellimarSDK;
    PLAYHOUSE_REGISTER_COMPONENT(FirebaseManager);
    PLAYHOUSE_REGISTER_COMPONENT(SDKManager);
    PLAYHOUSE_REGISTER_COMPONENT(MediationManager);
    PLAYHOUSE_REGISTER_COMPONENT(Interstitials);
    PLAYHOUSE_REGISTER_COMPONENT(Rewarded);
    PLAYHOUSE_REGISTER_COMPONENT(Banner);
    // Pairs each enum value with the text "TOP" or "BOTTOM"; a value added to BANNER_POSITION
    // needs its own pair here.
    engine::Registry::AddEnum<BANNER_POSITION>("BANNER_POSITION",
                                               {{"TOP", BANNER_POSITION::TOP}, {"BOTTOM", BANNER_POSITION::BOTTOM}});
    PLAYHOUSE_REGISTER_COMPONENT(AdMobBanner);
    PLAYHOUSE_REGISTER_COMPONENT(AppOpenAdManager);
    PLAYHOUSE_REGISTER_COMPONENT(UMPManager);
    PLAYHOUSE_REGISTER_COMPONENT(CheckQC);
    PLAYHOUSE_REGISTER_COMPONENT(Adbreak);
    PLAYHOUSE_REGISTER_COMPONENT(AdScreensHost);
    PLAYHOUSE_REGISTER_COMPONENT(AdQuality);
}
