/*
 * Fills a grid of buttons from a catalogue's records and writes a chosen part of them as JSON.
 * Start, SelectTypeItem and OnCLickLoadDataEdit each load _listItems and then call Test, which
 * binds the buttons to it. AddToList and RemoveItem keep the marks, whose meaning depends on
 * _isEdit: buttons whose records are to be saved, or records to be left out. OnClickSave and
 * OnClickDelete turn those marks into the list that Write stores, while _castle picks the
 * backdrop, the edit file and the output name.
 */
#include "dolls/dressup/ToolManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "dolls/DollController.h"
#include "dolls/dressup/CatalogLoader.h"
#include "dolls/dressup/ItemTool.h"
#include "dolls/dressup/ToolChoice.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/store/Files.h"
#include "engine/ui/RectTransform.h"

std::filesystem::path& ToolManager::Folder() {
    // A function-local static exists from the first call on, so the folder can be set before there
    // is a ToolManager.
    static std::filesystem::path folder;
    return folder;
}

// An empty list also gives 0, without a warning, so callers must check for emptiness before they
// index with the result.
int ToolManager::ValidIndex(int value, size_t count, const char* what) const {
    if (value >= 0 && static_cast<size_t>(value) < count) return value;
    if (count > 0) spdlog::warn("ItemTool: {} {} is not one of the {} offered; 0 used", what, value, count);
    return 0;
}

void ToolManager::Start() {
    std::vector<std::string> names;
    for (const CatalogSOPtr& c : _listCatalog) names.push_back(c ? c->Name() : "?");
    if (ToolChoice* d = _dropDownItem.Get()) d->SetOptions(names);
    std::vector<std::string> castles;
    for (size_t i = 0; i < _listBg.size(); ++i) castles.push_back("Castle " + std::to_string(i));
    if (ToolChoice* d = _dropDown.Get()) d->SetOptions(castles);
    indexTypeSelected = ValidIndex(indexTypeSelected, _listCatalog.size(), "catalogue");
    // Has to follow SetOptions, since a ToolChoice refuses any value while it has no options. The
    // quiet setter keeps OnChange from running during the set-up.
    if (ToolChoice* d = _dropDownItem.Get()) d->SetValueWithoutNotify(indexTypeSelected);
    catalog = _listCatalog.empty() ? nullptr : _listCatalog[static_cast<size_t>(indexTypeSelected)];
    ShowBackground();
    if (DollController* doll = _doll.Get()) {
        // A model to dress, not a doll asking for play.
        doll->SetActiveCanvas(false);
        doll->HandTus(false);
    }
    if (catalog) LoadItems(CatalogLoader::ItemsPathOf(*catalog));
    SetActiveButton(false);
    Test();
}

void ToolManager::ShowBackground() {
    // The backdrop follows the castle choice.
    _castle = ValidIndex(_dropDown ? _dropDown->Value() : _castle, _listBg.size(), "castle");
    if (engine::Image* bg = _bg.Get(); bg && !_listBg.empty()) bg->SetSprite(_listBg[static_cast<size_t>(_castle)]);
}

void ToolManager::LoadItems(const std::string& path) {
    auto items = CatalogLoader::LoadItems(path);
    // A failed load leaves an empty list, so the grid shows no records instead of the previous
    // ones.
    _listItems = items ? *items : std::vector<ItemSOPtr>{};
}

void ToolManager::ClearMarks() {
    for (auto& marked : __listItemSelected)
        if (ItemTool* t = marked.Get()) t->DisableSelected();
    __listItemSelected.clear();
}

// Binds button i to record i, reusing the buttons of earlier fills and copying the prefab only
// where one is lacking. Marks go first because a reused button is about to stand for another
// record.
void ToolManager::Test() {
    ClearMarks();
    engine::RectTransform* content = _scroll ? _scroll->Content() : nullptr;
    for (size_t i = 0; i < _listItems.size(); ++i) {
        ItemTool* button = i < _listItemTool.size() ? _listItemTool[i].Get() : nullptr;
        if (!button && _itemPref && content) {
            engine::Node* copy = engine::Instantiate(_itemPref->GetNode(), &content->GetNode());
            button = copy ? copy->GetComponent<ItemTool>() : nullptr;
            // A failed copy is stored as null too, which keeps later buttons at the index of their
            // record and lets the next fill try again.
            if (i < _listItemTool.size()) _listItemTool[i] = button;
            else _listItemTool.emplace_back(button);
        }
        if (!button) continue;
        button->GetNode().SetActive(true);
        button->GetNode().SetLocalScale({1, 1, 1});
        button->InitItem(_listItems[i]);
        if (auto* rect = button->GetComponent<engine::RectTransform>()) {
            const int columns = std::max(1, _columns);
            rect->SetAnchors({0, 1}, {0, 1});
            // Centres the button in its cell, with y running down from the top left. With 5
            // columns and a cell size of 130, record 7 is in column 2, row 1, at (325, -195).
            rect->SetAnchoredPosition({(static_cast<float>(i % columns) + 0.5f) * _cellSize,
                                       -(static_cast<float>(i / columns) + 0.5f) * _cellSize});
        }
    }
    // Buttons beyond the last record are hidden, not destroyed, so a longer list can use them
    // again.
    for (size_t i = _listItems.size(); i < _listItemTool.size(); ++i)
        if (ItemTool* t = _listItemTool[i].Get()) t->GetNode().SetActive(false);
    if (content) {
        // Rounds up to whole rows so that the last, partly filled one can be scrolled to: 12
        // records in 5 columns give (12 + 4) / 5 = 3 rows, 390 high at a cell size of 130.
        const size_t rows = (_listItems.size() + static_cast<size_t>(std::max(1, _columns)) - 1) /
                            static_cast<size_t>(std::max(1, _columns));
        content->SetSizeDelta({content->SizeDelta().x, static_cast<float>(rows) * _cellSize});
    }
}

void ToolManager::SelectTypeItem() {
    _isEdit = false;
    SetActiveButton(false);
    indexTypeSelected = ValidIndex(_dropDownItem ? _dropDownItem->Value() : 0, _listCatalog.size(), "catalogue");
    catalog = _listCatalog.empty() ? nullptr : _listCatalog[static_cast<size_t>(indexTypeSelected)];
    _listItems.clear();
    if (catalog) LoadItems(CatalogLoader::ItemsPathOf(*catalog));
    Test();
}

void ToolManager::SelectScastle() {
    ClearMarks();
    ShowBackground();
}

void ToolManager::OnCLickLoadDataEdit() {
    // These marks belong to the list that is about to be replaced.
    _listItemDestroy.clear();
    SetActiveButton(true);
    _listItems.clear();
    if (catalog) LoadItems(CatalogLoader::CastleItemsPathOf(*catalog, _castle));
    Test();
}

void ToolManager::SetActiveButton(bool isEdit) {
    _isEdit = isEdit;
    if (engine::Node* d = _delete.Get()) d->SetActive(isEdit);
    if (engine::Node* s = _save.Get()) s->SetActive(!isEdit);
}

// Edit mode marks the record itself, as OnClickDelete compares records; otherwise the button is
// marked, and Marked looks up its record later.
void ToolManager::AddToList(ItemTool& item) {
    if (_isEdit) {
        if (item.ItemData()) _listItemDestroy.push_back(item.ItemData());
    } else {
        __listItemSelected.emplace_back(&item);
    }
}

void ToolManager::RemoveItem(ItemTool& item) {
    if (_isEdit) {
        auto it = std::find(_listItemDestroy.begin(), _listItemDestroy.end(), item.ItemData());
        if (it != _listItemDestroy.end()) _listItemDestroy.erase(it);
    } else {
        // Also drops references to buttons that no longer exist.
        std::erase_if(__listItemSelected, [&](const engine::Ref<ItemTool>& r) { return r.Get() == &item || !r; });
    }
}

void ToolManager::SetDressUpPreviewItem(ItemTool& item) {
    DollController* doll = _doll.Get();
    const ItemSOPtr& data = item.ItemData();
    if (!doll || !data || !data->Catalog()) return;
    switch (data->Catalog()->SlotID()) {
        case CatalogSO::SLOT_ID::HAIR_FRONT: doll->SetHairForTool(data->ItemID()); break;
        case CatalogSO::SLOT_ID::HAT: doll->SetHatForTool(data->ItemID()); break;
        case CatalogSO::SLOT_ID::CLOTHES: doll->SetDressForTool(data->ItemID()); break;
        case CatalogSO::SLOT_ID::ACC_HAND: doll->SetHandForTool(data->ItemID()); break;
        // Items of other slots have no preview on the doll.
        default: break;
    }
}

// Walks the records rather than the marks, so the result follows the list's order and not the
// order of pressing, and holds a record once per place in the list.
std::vector<ItemSOPtr> ToolManager::Marked() const {
    std::vector<ItemSOPtr> marked;
    for (const ItemSOPtr& item : _listItems)
        for (const auto& button : __listItemSelected)
            if (button && button->ItemData() == item) {
                marked.push_back(item);
                break;
            }
    return marked;
}

std::filesystem::path ToolManager::OutputFile() const {
    const std::string name = catalog ? catalog->CatalogName() : std::string("Items");
    // Without a catalogue and with castle 0 the name is Items0.json.
    return OutputFolder() / (name + std::to_string(_castle) + ".json");
}

bool ToolManager::Write(const std::vector<ItemSOPtr>& items) {
    if (OutputFolder().empty()) {
        spdlog::error("ItemTool: no output folder; start with --tool-dir DIR to save");
        return false;
    }
    std::error_code ec;
    // The error code keeps a file system error from throwing here; success is judged by the write
    // below.
    std::filesystem::create_directories(OutputFolder(), ec);
    const std::string text = CatalogLoader::ItemsToJson(catalog.get(), items).dump(2) + "\n";
    if (!engine::Files::AtomicWrite(OutputFile(), text)) {
        spdlog::error("ItemTool: cannot write {}", OutputFile().string());
        return false;
    }
    spdlog::info("ItemTool: wrote {} records to {}", items.size(), OutputFile().string());
    return true;
}

bool ToolManager::OnClickSave() {
    SetActiveButton(false);
    return Write(Marked());
}

bool ToolManager::OnClickDelete() {
    if (!_isEdit) return false;
    std::vector<ItemSOPtr> kept;
    // Records are matched by pointer, not by item id, so two records with equal ids are told
    // apart.
    for (const ItemSOPtr& item : _listItems)
        if (std::find(_listItemDestroy.begin(), _listItemDestroy.end(), item) == _listItemDestroy.end()) kept.push_back(item);
    // The file is written before the list changes, so after a failed write the records and their
    // marks are still there for another try.
    if (!Write(kept)) return false;
    _listItems = kept;
    _listItemDestroy.clear();
    Test();
    return true;
}

ItemSOPtr ToolManager::SetInfoAssetOnCrete(const ItemSO& asset) const {
    auto item = std::make_shared<ItemSO>();
    // Only the first picture is carried over; an asset without pictures gives a record with a null
    // sprite.
    engine::SpritePtr picture = asset.MainTexture().empty() ? nullptr : asset.MainTexture().front().Get();
    item->OnCreate(asset.ItemID(), asset.Catalog(), picture);
    return item;
}

// Save and Delete are wrapped to drop their bool result, which direct callers can still use.
void ToolManager::Describe(engine::ClassBuilder<ToolManager>& c) {
    c.Field("_bg", &ToolManager::_bg)
        .Field("_doll", &ToolManager::_doll)
        .Field("_itemPref", &ToolManager::_itemPref)
        .Field("_scroll", &ToolManager::_scroll)
        .Field("_dropDown", &ToolManager::_dropDown)
        .Field("_dropDownItem", &ToolManager::_dropDownItem)
        .Field("_listCatalog", &ToolManager::_listCatalog)
        .Field("_listBg", &ToolManager::_listBg)
        .Field("_delete", &ToolManager::_delete)
        .Field("_save", &ToolManager::_save)
        .Field("_cellSize", &ToolManager::_cellSize)
        .Field("_columns", &ToolManager::_columns)
        .Field("indexTypeSelected", &ToolManager::indexTypeSelected)
        .Method("SelectTypeItem", &ToolManager::SelectTypeItem)
        .Method("SelectScastle", &ToolManager::SelectScastle)
        .Method("OnCLickLoadDataEdit", &ToolManager::OnCLickLoadDataEdit)
        .Method("OnClickSave", [](ToolManager& t, const std::string&) { t.OnClickSave(); })
        .Method("OnClickDelete", [](ToolManager& t, const std::string&) { t.OnClickDelete(); });
}
