#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "dolls/dressup/CatalogSO.h"
#include "dolls/dressup/ItemSO.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

namespace engine {
template <class T> class ClassBuilder;
}
class DollController;
class ItemTool;
class ToolChoice;

// The item authoring tool (a developer scene, "playhouse --scene ItemTool"): one button per
// item record of the chosen catalogue, the doll wearing what is pressed, and marks. Save
// writes the marked records as the chosen castle's closet file; in edit mode (the castle's
// closet file loaded) Delete writes that file again without the marked records. Both write
// atomically into the folder given with --tool-dir, never into the game's content.
//
// Invariants: indexTypeSelected and _castle are valid indices of _listCatalog and _listBg
// (or 0 when those are empty); marks are cleared whenever the buttons are refilled.
class ToolManager : public Singleton<ToolManager> {
public:
    // Where Save and Delete write ("" until the command line gives one).
    static void SetOutputFolder(std::filesystem::path folder) { Folder() = std::move(folder); }
    static const std::filesystem::path& OutputFolder() { return Folder(); }

    const std::vector<ItemSOPtr>& Items() const { return _listItems; }
    const CatalogSOPtr& Catalog() const { return catalog; }
    bool IsEdit() const { return _isEdit; }
    int Castle() const { return _castle; }
    std::vector<ItemSOPtr> Marked() const;

    void Start() override;
    void Test();
    void SelectTypeItem();
    void SelectScastle();
    void OnCLickLoadDataEdit();
    void SetActiveButton(bool isEdit);
    void AddToList(ItemTool& item);
    void RemoveItem(ItemTool& item);
    void SetDressUpPreviewItem(ItemTool& item);
    // Writes the marked records; false (logged) when there is no folder or the write failed.
    bool OnClickSave();
    bool OnClickDelete();
    // A new record of this catalogue from the asset (not kept).
    ItemSOPtr SetInfoAssetOnCrete(const ItemSO& asset) const;
    // The file Save writes for the chosen catalogue and castle.
    std::filesystem::path OutputFile() const;

    static void Describe(engine::ClassBuilder<ToolManager>& c);

private:
    static std::filesystem::path& Folder();
    void ClearMarks();
    void LoadItems(const std::string& path);
    void ShowBackground();
    bool Write(const std::vector<ItemSOPtr>& items);
    int ValidIndex(int value, size_t count, const char* what) const;

    engine::Ref<engine::Image> _bg;
    engine::Ref<DollController> _doll;
    engine::Ref<ItemTool> _itemPref;
    engine::Ref<engine::ScrollList> _scroll;
    engine::Ref<ToolChoice> _dropDown;      // castle
    engine::Ref<ToolChoice> _dropDownItem;  // catalogue
    std::vector<CatalogSOPtr> _listCatalog;
    std::vector<engine::SpritePtr> _listBg;
    engine::Ref<engine::Node> _delete, _save;
    float _cellSize = 130;
    int _columns = 5;

    std::vector<ItemSOPtr> _listItems;
    CatalogSOPtr catalog;
    std::vector<engine::Ref<ItemTool>> _listItemTool;
    std::vector<engine::Ref<ItemTool>> __listItemSelected;
    bool _isEdit = false;
    int indexTypeSelected = 0;
    int _castle = 0;
    std::vector<ItemSOPtr> _listItemDestroy;
};
