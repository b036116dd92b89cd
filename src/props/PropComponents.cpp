/*
 * Enters the prop controller classes in the content registry through one function, which is a flat
 * run of registrations and keeps no state of its own. The entries are grouped by theme, with
 * PropController at the head. Order matters inside the groups as well: ItemEffectHoldable and
 * DoughTool stand ahead of the tools derived from them. The long include list is there because
 * every registration names a class, so its header has to be visible here.
 */
#include "props/PropComponents.h"

#include "engine/content/Registry.h"
#include "props/BasketController.h"
#include "props/BathController.h"
#include "props/BubbleBathController.h"
#include "props/ChairMakeHair.h"
#include "props/ClosetManager.h"
#include "props/CombController.h"
#include "props/DryingHair.h"
#include "props/HairMachineController.h"
#include "props/ItemEffectHoldable.h"
#include "props/MirrorWallController.h"
#include "props/PerfomeController.h"
#include "props/ShampoController.h"
#include "props/SockController.h"
#include "props/DispensedFood.h"
#include "props/FlourController.h"
#include "props/ItemIceCream.h"
#include "props/CandyController.h"
#include "props/FoodDispenser.h"
#include "props/FlourPackageController.h"
#include "props/IcreamController.h"
#include "props/CandyBottleController.h"
#include "props/DoughTool.h"
#include "props/RollingController.h"
#include "props/CakeMoldController.h"
#include "props/CreamController.h"
#include "props/RainbowController.h"
#include "props/BirthdayCake.h"
#include "props/KnifeController.h"
#include "props/CakeSmall.h"
#include "props/BigCakeBirthday.h"
#include "props/TeaCup.h"
#include "props/WaterTeaPot.h"
#include "props/Teapots.h"
#include "props/BigChair.h"
#include "props/CabinController.h"
#include "props/CageController.h"
#include "props/CandleController.h"
#include "props/CarpetController.h"
#include "props/CatController.h"
#include "props/ChandelierController.h"
#include "props/DoorController.h"
#include "props/GoRoundManager.h"
#include "props/HourseController.h"
#include "props/LampController.h"
#include "props/MeshItem.h"
#include "props/MonkeyController.h"
#include "props/PantingController.h"
#include "props/PetController.h"
#include "props/PianoController.h"
#include "props/PlushController.h"
#include "props/PropController.h"
#include "props/SeesawController.h"
#include "props/SnowmanController.h"
#include "props/SofaController.h"
#include "props/StageController.h"
#include "props/TrainController.h"
#include "props/VinylBirthday.h"
#include "props/VinylController.h"
// Surprise boxes and growing things.
#include "props/AnimBroke.h"
#include "props/BallonController.h"
#include "props/BubbleController.h"
#include "props/ChestController.h"
#include "props/EggController.h"
#include "props/GenieController.h"
#include "props/GiftController.h"
#include "props/LitController.h"
#include "props/PoisonController.h"
#include "props/TreeController.h"
#include "props/Watering.h"
#include "props/WateringAds.h"
#include "props/WandController.h"

// A new prop controller needs two edits in this file: its header among the includes, and one line
// below, placed after the line of the class it derives from. Writing the class alone does not
// register it here.
void RegisterPropComponents() {
    // The common base goes first. SeesawController, SnowmanController, PlushController and
    // PoisonController derive from it through ComponentT, and their Describe functions name it as
    // Base, whose own Describe lists the _item field.
    PLAYHOUSE_REGISTER_COMPONENT(PropController);
    PLAYHOUSE_REGISTER_COMPONENT(BasketController);
    // Beyond the base it describes only _angle, which defaults to 15. The rider list and the tilt
    // progress are run-time state and stay out of Describe.
    PLAYHOUSE_REGISTER_COMPONENT(SeesawController);
    PLAYHOUSE_REGISTER_COMPONENT(SofaController);
    PLAYHOUSE_REGISTER_COMPONENT(BigChair);
    PLAYHOUSE_REGISTER_COMPONENT(StageController);
    PLAYHOUSE_REGISTER_COMPONENT(CarpetController);
    PLAYHOUSE_REGISTER_COMPONENT(DoorController);
    PLAYHOUSE_REGISTER_COMPONENT(CageController);
    PLAYHOUSE_REGISTER_COMPONENT(TrainController);
    PLAYHOUSE_REGISTER_COMPONENT(CabinController);
    PLAYHOUSE_REGISTER_COMPONENT(GoRoundManager);
    PLAYHOUSE_REGISTER_COMPONENT(HourseController);
    PLAYHOUSE_REGISTER_COMPONENT(BathController);
    PLAYHOUSE_REGISTER_COMPONENT(BubbleBathController);
    PLAYHOUSE_REGISTER_COMPONENT(ChairMakeHair);
    PLAYHOUSE_REGISTER_COMPONENT(ClosetManager);
    PLAYHOUSE_REGISTER_COMPONENT(CombController);
    PLAYHOUSE_REGISTER_COMPONENT(DryingHair);
    PLAYHOUSE_REGISTER_COMPONENT(HairMachineController);
    // Keep this above ShampoController, which derives from it and overrides just the effect tag.
    PLAYHOUSE_REGISTER_COMPONENT(ItemEffectHoldable);
    PLAYHOUSE_REGISTER_COMPONENT(MirrorWallController);
    PLAYHOUSE_REGISTER_COMPONENT(PerfomeController);
    PLAYHOUSE_REGISTER_COMPONENT(ShampoController);
    PLAYHOUSE_REGISTER_COMPONENT(SockController);
    // It describes no field beyond the base, yet it needs its own entry, because its pointer and
    // trigger handlers are what re-balance the seesaws.
    PLAYHOUSE_REGISTER_COMPONENT(SnowmanController);
    PLAYHOUSE_REGISTER_COMPONENT(MeshItem);
    PLAYHOUSE_REGISTER_COMPONENT(PetController);
    PLAYHOUSE_REGISTER_COMPONENT(PianoController);
    PLAYHOUSE_REGISTER_COMPONENT(VinylController);
    PLAYHOUSE_REGISTER_COMPONENT(VinylBirthday);
    PLAYHOUSE_REGISTER_COMPONENT(CandleController);
    PLAYHOUSE_REGISTER_COMPONENT(LampController);
    PLAYHOUSE_REGISTER_COMPONENT(ChandelierController);
    PLAYHOUSE_REGISTER_COMPONENT(CatController);
    PLAYHOUSE_REGISTER_COMPONENT(MonkeyController);
    // The described renderer may be left unset, since Start then looks one up with GetComponent.
    // The sprite list has no such fallback: with an entry missing or empty, the picture stays as
    // it was.
    PLAYHOUSE_REGISTER_COMPONENT(PlushController);
    PLAYHOUSE_REGISTER_COMPONENT(PantingController);
    // Surprise boxes and growing things.
    PLAYHOUSE_REGISTER_COMPONENT(AnimBroke);
    PLAYHOUSE_REGISTER_COMPONENT(BallonController);
    PLAYHOUSE_REGISTER_COMPONENT(BubbleController);
    PLAYHOUSE_REGISTER_COMPONENT(ChestController);
    PLAYHOUSE_REGISTER_COMPONENT(EggController);
    PLAYHOUSE_REGISTER_COMPONENT(GenieController);
    PLAYHOUSE_REGISTER_COMPONENT(GiftController);
    PLAYHOUSE_REGISTER_COMPONENT(LitController);
    // Its one described field, _eff, may be unset: press and release then do nothing, while the
    // contact with the cauldron still works.
    PLAYHOUSE_REGISTER_COMPONENT(PoisonController);
    PLAYHOUSE_REGISTER_COMPONENT(TreeController);
    PLAYHOUSE_REGISTER_COMPONENT(Watering);
    PLAYHOUSE_REGISTER_COMPONENT(WateringAds);
    PLAYHOUSE_REGISTER_COMPONENT(WandController);
    // Food and treat makers (bases before the classes built on them).
    PLAYHOUSE_REGISTER_COMPONENT(DispensedFood);
    PLAYHOUSE_REGISTER_COMPONENT(FlourController);
    PLAYHOUSE_REGISTER_COMPONENT(ItemIceCream);
    PLAYHOUSE_REGISTER_COMPONENT(CandyController);
    PLAYHOUSE_REGISTER_COMPONENT(FoodDispenser);
    PLAYHOUSE_REGISTER_COMPONENT(FlourPackageController);
    PLAYHOUSE_REGISTER_COMPONENT(IcreamController);
    PLAYHOUSE_REGISTER_COMPONENT(CandyBottleController);
    // Keep this above RollingController and RainbowController, which derive from it and override
    // Apply, each calling its own step on a FlourController.
    PLAYHOUSE_REGISTER_COMPONENT(DoughTool);
    PLAYHOUSE_REGISTER_COMPONENT(RollingController);
    PLAYHOUSE_REGISTER_COMPONENT(CakeMoldController);
    PLAYHOUSE_REGISTER_COMPONENT(CreamController);
    PLAYHOUSE_REGISTER_COMPONENT(RainbowController);
    PLAYHOUSE_REGISTER_COMPONENT(BirthdayCake);
    PLAYHOUSE_REGISTER_COMPONENT(KnifeController);
    PLAYHOUSE_REGISTER_COMPONENT(CakeSmall);
    PLAYHOUSE_REGISTER_COMPONENT(BigCakeBirthday);
    PLAYHOUSE_REGISTER_COMPONENT(TeaCup);
    PLAYHOUSE_REGISTER_COMPONENT(WaterTeaPot);
    PLAYHOUSE_REGISTER_COMPONENT(Teapots);
}
