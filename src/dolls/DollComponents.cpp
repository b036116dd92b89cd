/*
 * Gives the content registry the doll type enumeration and then the doll and held-item classes,
 * one call for each class, so a new class of this kind needs its own line here.
 */
#include "dolls/DollComponents.h"

#include "dolls/BoneFollower.h"
#include "dolls/CombineSpine.h"
#include "dolls/DollController.h"
#include "dolls/DollPlacement.h"
#include "dolls/DollStatus.h"
#include "dolls/IMakeUp.h"
#include "dolls/ItemDataController.h"
#include "dolls/ItemEatable.h"
#include "dolls/ItemHairDying.h"
#include "dolls/ItemHoldable.h"
#include "dolls/LipItem.h"
#include "engine/content/Registry.h"

void RegisterDollComponents() {
    using D = Configs::TYPE_DOLL;
    // CombineSpine describes a field of this type. Content uses the strings, so changing one
    // breaks content that already holds it.
    engine::Registry::AddEnum<D>("TYPE_DOLL", {{"FEMALE", D::FEMALE}, {"MALE", D::MALE}, {"FEMALE1", D::FEMALE1}});
    PLAYHOUSE_REGISTER_COMPONENT(BoneFollower);
    PLAYHOUSE_REGISTER_COMPONENT(CombineSpine);
    PLAYHOUSE_REGISTER_COMPONENT(DollController);
    PLAYHOUSE_REGISTER_COMPONENT(ItemHoldable);
    PLAYHOUSE_REGISTER_COMPONENT(ItemDataController);
    PLAYHOUSE_REGISTER_COMPONENT(ItemEatable);
    PLAYHOUSE_REGISTER_COMPONENT(ItemHairDying);
    PLAYHOUSE_REGISTER_COMPONENT(LipItem);
    PLAYHOUSE_REGISTER_COMPONENT(IMakeUp);
    PLAYHOUSE_REGISTER_COMPONENT(DollPlacement);
    PLAYHOUSE_REGISTER_COMPONENT(DollStatus);
}
