/*
 * Makes the room-play enumerations and component classes known to the content registry by name. It
 * runs straight through: the three enumerations first, each as pairs of string and value, then the
 * four component classes.
 */
#include "room/RoomComponents.h"

#include "core/Configs.h"
#include "engine/content/Registry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/Item.h"
#include "room/Room.h"

void RegisterRoomComponents() {
    using T = Configs::ITEM_DATA_TYPE;
    // Each string matches its enumerator letter for letter, LIPTICK and DRAGABLE included;
    // changing the spelling on one side alone would end that match.
    engine::Registry::AddEnum<T>("ITEM_DATA_TYPE", {{"DOLL", T::DOLL},
                                                    {"PET", T::PET},
                                                    {"ITEM", T::ITEM},
                                                    {"LIPTICK", T::LIPTICK},
                                                    {"DYING", T::DYING},
                                                    {"EATABLE", T::EATABLE},
                                                    {"HOLDABLE", T::HOLDABLE},
                                                    {"DRAGABLE", T::DRAGABLE}});
    using E = Configs::TYPE_EMOTION;
    // DEFAULT and SIT are also the ends of the range RoomRecordCheck accepts, so an emotion
    // numbered outside them would be reset when a room file is checked.
    engine::Registry::AddEnum<E>("TYPE_EMOTION", {{"DEFAULT", E::DEFAULT},
                                                  {"WOW", E::WOW},
                                                  {"WINK", E::WINK},
                                                  {"LOVE", E::LOVE},
                                                  {"SLEEP", E::SLEEP},
                                                  {"CRY", E::CRY},
                                                  {"SIT", E::SIT}});
    using A = Configs::TYPE_ANIM_DOLL;
    // The record check bounds hand states the same way, from NONE to ALL_HAND.
    engine::Registry::AddEnum<A>("TYPE_ANIM_DOLL", {{"NONE", A::NONE},
                                                    {"RIGHT_HAND", A::RIGHT_HAND},
                                                    {"LEFT_HAND", A::LEFT_HAND},
                                                    {"ALL_HAND", A::ALL_HAND}});
    // Room::ReloadMap looks for an Item on each node it builds from a template; a node without one
    // is destroyed and its slot stays empty.
    PLAYHOUSE_REGISTER_COMPONENT(Item);
    PLAYHOUSE_REGISTER_COMPONENT(Room);
    PLAYHOUSE_REGISTER_COMPONENT(GamesManager);
    PLAYHOUSE_REGISTER_COMPONENT(CameraController);
}
