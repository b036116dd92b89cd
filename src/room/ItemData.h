#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Configs.h"

// One saved item of a room: what the room file keeps of an Item and, by kind, of the doll
// or held object on it. Members are declared in the order the file lists them; the room
// file writer and reader (RoomSaveFile) follow this order. A new record starts with the
// nine id fields at -1 and everything else 0, false or empty.
struct ItemData {
    int32_t Id = -1;
    Configs::ITEM_DATA_TYPE Type = Configs::ITEM_DATA_TYPE::DOLL;
    std::string Name;
    std::vector<float> Position;
    std::vector<float> Scale;
    std::vector<float> Rotation;
    int32_t LayerId = -1;
    bool IsDrag = false;
    int32_t IdLipTick = -1;
    int32_t IdDying = -1;
    int32_t IdHairColor = 0;
    int32_t Level = 0;
    Configs::TYPE_EMOTION Type_Emotion = Configs::TYPE_EMOTION::DEFAULT;
    Configs::TYPE_ANIM_DOLL Type_Anim = Configs::TYPE_ANIM_DOLL::NONE;
    int32_t IdHat = 0;
    int32_t IdEyes = 0;
    bool IsHoldedRight = false;
    bool IsHoldedLeft = false;
    bool IsDollHolding = false;
    int32_t IdAccHand = 0;
    bool IsEatable = false;
    int32_t IdEmotion = -1;
    int32_t IdDress = -1;
    bool IsHolding = false;
    bool IsRightHand = false;
    int32_t IdDollHolder = -1;
    int32_t IdDoll = -1;
    int32_t IdParent = -1;
    bool IsDestroy = false;
    bool IsDressUp = false;
    bool IsStage = false;
    int32_t IdSpriteFlour = 0;
    int32_t StepFlour = 0;
    int32_t StepEgg = 0;
    bool IsMoveTrain = false;
    bool IsOnTrain = false;

    bool operator==(const ItemData&) const = default;
};
