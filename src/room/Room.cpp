#include "room/Room.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/scene/AppEvents.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/time/DelayedCalls.h"
#include "room/GamesManager.h"
#include "room/Item.h"
#include "room/RoomRecordCheck.h"
#include "room/RoomSafetyNet.h"
#include "room/RoomSaveFile.h"

namespace {

GamesManager* Manager() { return GamesManager::Exists() ? GamesManager::Instance() : nullptr; }

// The slot of an item whose template did not load and which has no record: written so the
// records after it keep their places, and read back as "no record" (a fresh item).
ItemData PlaceholderRecord(int id) {
    ItemData r;
    r.Id = id;
    r.IsDestroy = true;
    return r;
}

// What the record check needs of each item template, positions in world units.
std::vector<RoomRecordCheck::Slot> CheckSlots(const std::vector<std::shared_ptr<const engine::Template>>& templates,
                                              const engine::Node* under) {
    const engine::Vec3 origin = under ? under->Position() : engine::Vec3{};
    std::vector<RoomRecordCheck::Slot> slots(templates.size());
    for (size_t i = 0; i < templates.size(); ++i) {
        const Item* prototype = templates[i] ? Item::PrototypeOf(*templates[i]) : nullptr;
        if (!prototype) continue;
        const auto& root = templates[i]->Nodes().front();
        RoomRecordCheck::Slot& s = slots[i];
        s.Present = true;
        s.Name = root.Name;
        s.Tag = root.Tag;
        s.Type = prototype->Type;
        s.IdParent = prototype->IdParent;
        s.IndexLayer = prototype->IndexLayer;
        s.Position = {origin.x + root.Position.x, origin.y + root.Position.y};
    }
    return slots;
}

}  // namespace

Room::Room(const Room& o)
    : engine::ComponentT<Room>(o),
      CountDoll(o.CountDoll),
      CountItemAds(o.CountItemAds),
      _objects(o._objects),
      _roomIndex(o._roomIndex) {}

Room::~Room() {
    DisconnectAppEvents();
    WaitForSave();
}

void Room::WaitForSave() const {
    if (!saveFileItemCreated.empty()) engine::BackgroundWriter::Shared().WaitFor(saveFileItemCreated);
}

void Room::Awake() { ConnectAppEvents(); }

void Room::OnDestroy() {
    DisconnectAppEvents();
    WaitForSave();
}

void Room::LateUpdate() {
    if (_built) RoomSafetyNet::Catch(*this);
}

void Room::ConnectAppEvents() {
    if (_quitConnection) return;
    // The open room is kept when the app closes or is sent to the background.
    _quitConnection = engine::AppEvents::Quit().Connect([this] { SaveAllData(); });
    // A paused app may be ended without another word: the file is on disk before it sleeps.
    _pauseConnection = engine::AppEvents::Pause().Connect([this](bool paused) {
        if (paused) SaveAllData().wait();
    });
}

void Room::DisconnectAppEvents() {
    if (_quitConnection) engine::AppEvents::Quit().Disconnect(_quitConnection);
    if (_pauseConnection) engine::AppEvents::Pause().Disconnect(_pauseConnection);
    _quitConnection = _pauseConnection = 0;
}

std::string Room::SaveFilePath(int roomIndex) {
    return engine::DataFolder::Current().string() + "/Room0" + std::to_string(roomIndex) + ".json";
}

void Room::ReadFile() {
    saveFileItemCreated = SaveFilePath(_roomIndex);
    _saveBlocked = false;
    const std::filesystem::path path(saveFileItemCreated);
    // Leftovers of a save cut short by a crash; the file itself is whole either way.
    engine::Files::RemoveStaleTemps(path);
    if (!engine::Files::Exists(path)) return;
    std::string why;
    std::optional<AllData> data;
    if (auto text = engine::Files::ReadFile(path, RoomSaveFile::MAX_FILE_BYTES, &why))
        data = RoomSaveFile::Parse(*text, &why);
    if (!data) {
        // Never overwrite the player's file unread: keep it aside and start from templates.
        spdlog::error("Room {}: {} is unusable ({}); kept as {}{} and the room starts from its templates",
                      _roomIndex, saveFileItemCreated, why, saveFileItemCreated, engine::Files::CORRUPT_SUFFIX);
        if (!engine::Files::MoveAside(path)) {
            spdlog::error("Room {}: could not move {} aside; this room will not be saved", _roomIndex,
                          saveFileItemCreated);
            _saveBlocked = true;
        }
        return;
    }
    allDataInJson = std::move(*data);
    _listData = allDataInJson.AllStoredData;
}

void Room::ReloadMap(int index) {
    GamesManager* gm = Manager();
    ListItems.clear();
    _listItemHasParent.clear();
    _restoredWithParent.clear();
    if (gm) gm->ListDolls.clear();

    const std::string folder = ITEMS_FOLDER_PREFIX + std::to_string(index);
    std::string error;
    const auto templates = engine::Resources::LoadAll(folder, &error);
    if (templates.empty()) spdlog::error("Room {}: no item templates in {} {}", index, folder, error);
    engine::Node* under = _objects ? _objects.Get() : NodePtr();
    RoomRecordCheck::Apply(_listData, CheckSlots(templates, under), index);

    for (size_t i = 0; i < templates.size(); ++i) {
        const int id = static_cast<int>(i);
        const auto& blueprint = templates[i];
        engine::Node* node = blueprint ? engine::Instantiate(*blueprint, under) : nullptr;
        Item* item = node ? node->GetComponent<Item>() : nullptr;
        if (!item) {
            spdlog::error("Room {}: item template {} of {} {}", index, i, folder,
                          blueprint ? "has no Item" : "did not load");
            if (node) engine::World::Get().DestroyImmediate(node);
            ListItems.emplace_back();
            continue;
        }
        item->SetParentItem(under);
        const bool restore = i < _listData.size() && !_listData[i].IsDestroy;
        if (restore) {
            const ItemData& record = _listData[i];
            item->SetOriginPos(record);
            item->SetData(false, id, record);
            if (record.IdParent != Item::NO_ID) {
                _listItemHasParent.emplace_back(item);
                _restoredWithParent.emplace_back(item);
            }
            SetDataFromJson(*item, record);
        } else {
            const Item* prototype = Item::PrototypeOf(*blueprint);
            item->SetData(true, id, prototype ? *prototype : *item);
            if ((prototype ? prototype->IdParent : item->IdParent) != Item::NO_ID) _listItemHasParent.emplace_back(item);
            SetDataFromTemplate(*item, prototype);
        }
        ListItems.emplace_back(item);
    }

    _lastRecords.clear();
    for (size_t i = 0; i < ListItems.size(); ++i) {
        if (Item* item = ListItems[i].Get()) _lastRecords.push_back(BuildRecord(*item));
        else if (i < _listData.size()) _lastRecords.push_back(_listData[i]);
        else _lastRecords.push_back(PlaceholderRecord(static_cast<int>(i)));
    }
    _built = true;

    if (engine::DelayedCalls::Current()) {
        engine::Invoke(this, PARENTING_DELAY, [this] { SetParentForItem(); });
    } else {
        spdlog::warn("Room {}: no delayed calls; items are parented at once", index);
        SetParentForItem();
    }
}

void Room::SetDataFromTemplate(Item& item, const Item* prototype) {
    item.CopyKindFromTemplate(prototype ? *prototype : item);
    if (GamesManager* gm = Manager()) item.JoinManagerLists(*gm);
}

void Room::SetDataFromJson(Item& item, const ItemData& itemData) {
    item.ReadKindRecord(itemData);
    if (GamesManager* gm = Manager()) item.JoinManagerLists(*gm);
}

void Room::SetParentForItem() {
    for (const auto& ref : _listItemHasParent) {
        Item* item = ref.Get();
        if (!item || !item->NodePtr()) continue;
        const int id = item->IdParent;
        if (id < 0 || id >= static_cast<int>(ListItems.size())) continue;
        Item* parent = ListItems[id].Get();
        // A file naming the item itself or one of its own children as parent is skipped.
        if (!parent || parent == item || !parent->NodePtr() || parent->GetNode().IsDescendantOf(item->NodePtr()))
            continue;
        // A saved scale is the scale under the parent: hanging the item back keeps it, or a
        // child of a scaled receiver (the sofa) would shrink a little on every visit.
        const bool fromFile = std::find(_restoredWithParent.begin(), _restoredWithParent.end(), item) != _restoredWithParent.end();
        // One already hanging under its parent (a held thing restored into its holder's hand)
        // stays where it hangs.
        if (!item->GetNode().IsDescendantOf(parent->NodePtr())) {
            const engine::Vec3 savedScale = item->GetNode().LocalScale();
            item->SetParentItem(&parent->GetNode());
            if (fromFile) item->GetNode().SetLocalScale(savedScale);
        }
        parent->ListChild().emplace_back(item);
        parent->SetLayerListChild(*parent);
    }
    if (ListItems.size() > static_cast<size_t>(TABLE_ITEM_ID)) {
        Item* table = ListItems[TABLE_ITEM_ID].Get();
        if (table && table->NodePtr() && table->GetNode().CompareTag("Table")) table->SetLayerListChild(*table);
    }
}

ItemData Room::BuildRecord(const Item& item) {
    ItemData r;
    const engine::Node& n = item.GetNode();
    r.IdParent = item.IdParent;
    r.Id = item.Id();
    r.Type = item.Type;
    r.Name = n.Name();
    r.IsDrag = item.IsDrag;
    r.Level = item.Level;
    r.StepEgg = item.StepEgg;
    r.IsDollHolding = item.IsDollHolding;
    r.IsMoveTrain = item.IsMoveTrain;
    const engine::Vec3 p = n.Position();
    const engine::Vec3 s = n.LocalScale();
    r.Position = {p.x, p.y, p.z};
    r.Scale = {s.x, s.y, s.z};
    r.LayerId = item.IndexLayer;
    item.WriteKindRecord(r);
    return r;
}

engine::BackgroundWriter::Result Room::SaveAllData() {
    if (saveFileItemCreated.empty()) saveFileItemCreated = SaveFilePath(_roomIndex);
    if (!_built) {
        spdlog::warn("Room {}: not saved, its items were never built", _roomIndex);
        return engine::BackgroundWriter::Ready(false);
    }
    if (_saveBlocked) {
        spdlog::error("Room {}: not saved, an unreadable file is still in the way at {}", _roomIndex,
                      saveFileItemCreated);
        return engine::BackgroundWriter::Ready(false);
    }
    _listData.clear();
    _lastRecords.resize(ListItems.size(), ItemData{});
    for (size_t i = 0; i < ListItems.size(); ++i) {
        const Item* item = ListItems[i].Get();
        // A slot whose item is gone keeps its last record, so the ones after it stay in place.
        if (item && item->NodePtr() && !item->IsDestroyPending()) _lastRecords[i] = BuildRecord(*item);
        _listData.push_back(_lastRecords[i]);
    }
    allDataInJson.AllStoredData = _listData;
    // Written to a temporary file and renamed over the old one: a crash mid-save leaves
    // the previous file whole. A failed write is logged by the writer.
    return engine::BackgroundWriter::Shared().Write(saveFileItemCreated, RoomSaveFile::Serialize(allDataInJson));
}
