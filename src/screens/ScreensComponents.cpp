/*
 * Makes the screen classes known to the engine's registry, so that content can refer to them, and
 * then installs their state dump sections. It runs as one flat list: first the plain struct, then
 * the components, then the dump.
 */
#include "screens/ScreensComponents.h"

#include "core/Scene.h"
#include "engine/content/Registry.h"
#include "screens/DailyRewardPopup.h"
#include "screens/GamePlay.h"
#include "screens/ItemReward.h"
#include "screens/Loading.h"
#include "screens/LoadingScene.h"
#include "screens/LoadingScreen.h"
#include "screens/NextCastlePopup.h"
#include "screens/NightDayManager.h"
#include "screens/ParentalGate.h"
#include "screens/Rating.h"
#include "screens/RoomData.h"
#include "screens/ScreensAutomation.h"
#include "screens/SelectRoom.h"
#include "screens/SelectRoomData.h"
#include "screens/Setting.h"
#include "screens/Star.h"
#include "screens/StartGame.h"
#include "screens/UIManager.h"
#include "screens/UnlockItemView.h"
#include "ui/Popup.h"

void RegisterScreensComponents() {
    // RewardItem is plain data rather than a component, so its fields are described inline here
    // instead of in a Describe function of its own.
    engine::Registry::AddStruct<RewardItem>("RewardItem", [](engine::StructBuilder<RewardItem>& b) {
        b.Field("Name", &RewardItem::Name).Field("Catalog", &RewardItem::Catalog).Field("Id", &RewardItem::Id);
    });
    // Scene and Popup stand ahead of the classes that name them as Base in their Describe, such as
    // SelectRoom, Rating and ParentalGate. Keep a new base class above its users too.
    PLAYHOUSE_REGISTER_COMPONENT(Scene);
    PLAYHOUSE_REGISTER_COMPONENT(Popup);
    PLAYHOUSE_REGISTER_COMPONENT(UIManager);
    PLAYHOUSE_REGISTER_COMPONENT(Loading);
    PLAYHOUSE_REGISTER_COMPONENT(LoadingScreen);
    PLAYHOUSE_REGISTER_COMPONENT(LoadingScene);
    PLAYHOUSE_REGISTER_COMPONENT(StartGame);
    PLAYHOUSE_REGISTER_COMPONENT(SelectRoom);
    PLAYHOUSE_REGISTER_COMPONENT(SelectRoomData);
    PLAYHOUSE_REGISTER_COMPONENT(RoomData);
    PLAYHOUSE_REGISTER_COMPONENT(NightDayManager);
    PLAYHOUSE_REGISTER_COMPONENT(GamePlay);
    PLAYHOUSE_REGISTER_COMPONENT(DailyRewardPopup);
    PLAYHOUSE_REGISTER_COMPONENT(ItemReward);
    PLAYHOUSE_REGISTER_COMPONENT(NextCastlePopup);
    PLAYHOUSE_REGISTER_COMPONENT(Rating);
    PLAYHOUSE_REGISTER_COMPONENT(Star);
    PLAYHOUSE_REGISTER_COMPONENT(Setting);
    PLAYHOUSE_REGISTER_COMPONENT(UnlockItemView);
    PLAYHOUSE_REGISTER_COMPONENT(ParentalGate);
    // Install has its own guard, so a repeated call does not register the dump sections twice.
    ScreensAutomation::Install();
}
