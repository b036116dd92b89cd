/*
 * Maps enum values to depths and names, and builds stored keys by joining a fixed prefix with
 * names or numbers. Nothing is read or written here, and the arguments are not range-checked.
 */
#include "core/Configs.h"

// The enum's underlying type is int, so casting any int is well defined. A slot that matches no
// case, such as 17 or -1, falls out of the switch to 5.
int Configs::GetWearableLayout(int slot) {
    switch (static_cast<WEARABLE_SLOT>(slot)) {
    case WEARABLE_SLOT::CHEEK: return 34;
    case WEARABLE_SLOT::EYES: return 36;
    case WEARABLE_SLOT::EYE_BROW: return 45;
    case WEARABLE_SLOT::LIP: return 35;
    case WEARABLE_SLOT::HAIR: return 40;
    case WEARABLE_SLOT::BODY_UPPER: return 20;
    case WEARABLE_SLOT::BODY_LOWER: return 16;
    case WEARABLE_SLOT::LEG: return 10;
    case WEARABLE_SLOT::SHOE: return 15;
    case WEARABLE_SLOT::HEAD_FACE: return 50;
    case WEARABLE_SLOT::EARS: return 45;
    case WEARABLE_SLOT::NECK: return 25;
    case WEARABLE_SLOT::FACIAL: return 35;
    case WEARABLE_SLOT::HAND: return 25;
    case WEARABLE_SLOT::HAND_LOWER: return 0;
    case WEARABLE_SLOT::HAIR_BACK: return 0;
    case WEARABLE_SLOT::HAIR_TANGLE: return 45;
    }
    return 5;
}

std::string_view Configs::TypeToolName(TypeTool tool) {
    switch (tool) {
    case TypeTool::Spray: return "Spray";
    case TypeTool::Roller: return "Roller";
    case TypeTool::Gun: return "Gun";
    case TypeTool::Erase: return "Erase";
    }
    // An unknown tool gives an empty name, so its colour keys lose the tool part: id 3 becomes
    // "Unlock_Color3".
    return {};
}

std::string Configs::UnlockListKey(std::string_view catalogName) {
    return std::string(PREFIX_DATA_UNLOCK).append(catalogName);
}

std::string Configs::UnlockColorKey(TypeTool tool, int colorId) {
    // Spray with colour 3 gives "Unlock_ColorSpray3".
    return std::string(PREFIX_DATA_UNLOCK_Color).append(TypeToolName(tool)).append(std::to_string(colorId));
}

std::string Configs::ClickGiftKey(int roomIndex, int giftId) {
    // The underscore keeps the numbers apart: room 1 with gift 12 ends in "1_12", room 11 with
    // gift 2 in "11_2".
    return std::string(CLICK_GIFT) + "RoomID" + std::to_string(roomIndex) + "_" + std::to_string(giftId);
}

std::string Configs::FirstClickCastleKey(int castleId) {
    return FIRST_CLICK_CASLTE + std::to_string(castleId);
}

std::string Configs::AfterFirstClickCastleKey(int castleId) {
    return AFTER_FIRST_CLICK_CASTLE + std::to_string(castleId);
}

std::string Configs::IceCreamSlotKey(int slot) {
    return ICECREAM + std::to_string(slot);
}

std::string Configs::FlourSlotKey(int slot) {
    return FLOUR + std::to_string(slot);
}

std::string Configs::CandySlotKey(int slot) {
    return CANDY + std::to_string(slot);
}
