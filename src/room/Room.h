#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Signal.h"
#include "engine/store/BackgroundWriter.h"
#include "room/AllData.h"
#include "room/ItemData.h"

class Item;

// A castle's room: the component on the room template's root. Its items come from the
// castle's item templates ("DataInRoom/DataRoom0" + index) in their fixed order (an item's
// id is its position) and are restored from the castle's file (data folder + "/Room0" +
// index + ".json"), record i onto template i.
//
// Besides the leaving-the-room moments the screens ask for, the open room also saves itself
// when the app quits or goes to the background: a child's arrangement must not be lost
// because the app was swiped away.
//
// A save takes the records on the frame that asks (so they are one consistent moment of the
// room) and hands the file's text to the shared background writer, which puts it on disk
// off the frame. Going to the background, and the room going away (leaving it, quitting),
// wait until the file is on disk; reading a room file waits for its write.
class Room : public engine::ComponentT<Room> {
public:
    using ItemData = ::ItemData;
    using AllData = ::AllData;
    static constexpr const char* ITEMS_FOLDER_PREFIX = "DataInRoom/DataRoom0";
    static constexpr float PARENTING_DELAY = 0.1f;
    static constexpr int TABLE_ITEM_ID = 31;

    Room() = default;
    Room(const Room& other);

    std::vector<engine::Ref<Item>> ListItems;
    int CountDoll = 3;
    int CountItemAds = 1;
    engine::Signal<> ActiveItem;
    std::string saveFileItemCreated;
    AllData allDataInJson;

    int RoomIndex() const { return _roomIndex; }
    engine::Node* Objects() const { return _objects.Get(); }
    const std::vector<ItemData>& ListData() const { return _listData; }
    const std::vector<engine::Ref<Item>>& ListItemHasParent() const { return _listItemHasParent; }

    void SetDataRoom(int indexRoom) { _roomIndex = indexRoom; }
    static std::string SaveFilePath(int roomIndex);
    void ReadFile();
    void ReloadMap(int index);
    void SetDataFromTemplate(Item& item, const Item* prototype);
    void SetDataFromJson(Item& item, const ItemData& itemData);
    void SetParentForItem();
    // Saves the room. The result, once the write is over, says whether the file is on disk:
    // false (logged) when it was refused or could not be written; the old file then stays whole.
    engine::BackgroundWriter::Result SaveAllData();
    // The record a live item saves as.
    static ItemData BuildRecord(const Item& item);

    void Awake() override;
    // The safety net (RoomSafetyNet) once the items are built.
    void LateUpdate() override;
    void OnDestroy() override;
    ~Room() override;

    template <class B> static void Describe(B& c) {
        c.Field("_objects", &Room::_objects)
            .Field("_roomIndex", &Room::_roomIndex)
            .Field("CountDoll", &Room::CountDoll)
            .Field("CountItemAds", &Room::CountItemAds);
    }

private:
    void ConnectAppEvents();
    void DisconnectAppEvents();
    // Until this room's file is on disk (leaving the room or quitting must not lose it).
    void WaitForSave() const;

    engine::Ref<engine::Node> _objects;
    int _roomIndex = 0;
    std::vector<ItemData> _listData;
    std::vector<engine::Ref<Item>> _listItemHasParent;
    std::vector<engine::Ref<Item>> _restoredWithParent;  // the ones whose scale came from the file
    // Last known record of every slot: what a slot whose item is gone (or whose template did
    // not load) writes, so every later record stays on its own template.
    std::vector<ItemData> _lastRecords;
    // An existing file that could be neither read nor moved aside: never overwrite it.
    bool _saveBlocked = false;
    // Set once the items were built: a room that never loaded its items must not write an
    // empty list over the player's file.
    bool _built = false;
    int _quitConnection = 0;
    int _pauseConnection = 0;
};
