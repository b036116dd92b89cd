#pragma once
#include <vector>

#include "core/Scene.h"
#include "dolls/dressup/CatalogSO.h"
#include "dolls/dressup/DressUpSteps.h"
#include "dolls/dressup/ItemSO.h"
#include "dolls/dressup/ListItemsSO.h"
#include "dolls/dressup/PaintedDresses.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

class ButtonColorHair;
class ColorHair;
class ItemPreview;
class ProcessBar;
class TabItem;

// The dress-up screen: choose a doll on the stage, then dress it in four steps (dress,
// hair and its colour, hat, hand accessory) from the catalogue set its SetClothes names,
// and take it back to the room in its new look.
//
// Two layouts share the logic: the normal one and the one that leaves room for a
// collapsible banner ("show_collap_ad"). The _current* references point at the layout in
// use once one is chosen (_layoutChosen), and only those are touched.
class DressUp : public engine::ComponentT<DressUp, Scene> {
public:
    static constexpr float NARROW_RATIO = 0.5625f;  // 9:16
    static constexpr float NARROW_LIST_HEIGHT = 512;
    static constexpr int LOG_LIMIT = 30;
    static constexpr int LEVEL_EVENT_LIMIT = 100;
    static constexpr int ATTRIBUTION_LEVEL_LIMIT = 20;
    static constexpr const char* NO_ADS = "No Ads Available!";
    static constexpr const char* OPEN_IN_DAILY = "Open In Daily Reward!";

    // The ways in: the free dress-up (choose a doll first) and one doll's dress-up.
    void SetData() override;
    void SetDataFor(int idDoll) override;
    void DressUpForDoll(int idDoll);

    void OnClickNextDoll(int negative);
    void OnClickButtonChoose();
    void OnClickNextTab();
    void OnClickPreTab();
    void OnSelectCatalog(TabItem* tab);
    void SelectPreview(ItemPreview* preview);
    void OnClickVariable(int index);
    void SetColorHair(bool isBlue);
    void ShowSelectedVariable(bool isShow);
    void SetSelectedColorHair();
    void OnClickContinue();
    void OnClickBack();
    void BackToGamePlay();
    void OnClickSetting();
    void ChangeStatus();
    void DisplayEventBack();
    void OnBackKey() override { OnClickBack(); }

    void CompleteDressUp(bool isDone);
    void CheckStepDone();
    void SetActiveButtonNextStep();
    void ActiveButtonNegativeDoll(bool isActive);
    void UpdatePreviewContent(const CatalogSOPtr& catalog);

    // For the dump and tests.
    const DressUpSteps& Steps() const { return _steps; }
    const std::vector<ItemSOPtr>& ItemsOnScreen() const { return _listItemData; }
    const std::vector<engine::Ref<ItemPreview>>& Buttons() const { return _listPreview; }
    CatalogSOPtr CatalogOnScreen() const;
    bool IsCollapsibleLayout() const { return _isCollapLayout; }
    bool IsLeaving() const { return _leaving; }
    const PaintedDresses& Painted() const { return _painted; }

    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<DressUp>& c);

private:
    void ChooseLayout();
    // Screens narrower than 9:16 get a list 512 high.
    void NarrowScreenList();
    ItemPreview* AddPreviewContent(const ItemSOPtr& item, size_t index);
    void LayOutButtons(size_t count);
    void ShowCatalog(int indexTab);
    void MoveHighlight(int index);
    void ShowButton(const engine::Ref<engine::Node>& button, bool isShown);
    void FinishLeaving();

    // item list
    engine::Ref<engine::ScrollList> _previewContent;
    engine::Ref<ItemPreview> _templateItemPreview;
    std::vector<CatalogSOPtr> _listCatalog;
    std::vector<ListItemsSOPtr> _listItemSO;
    std::vector<ItemSOPtr> _listItemLock;
    std::vector<engine::Ref<TabItem>> _listTab;
    engine::Ref<engine::Node> _tabs;  // the tab row, shown while dressing
    float _cellSize = 150;
    int _columns = 4;
    // progress and buttons
    engine::Ref<ProcessBar> _processBar;
    engine::Ref<engine::Node> _complete, _btnContinue, _btnChose, _buttonPreDoll, _buttonNextDoll,
        _buttonPreCatalog, _buttonNextCatalog, _down;
    // hair colour (normal layout)
    engine::Ref<engine::Node> _icVariable, _highlight;
    std::vector<engine::Ref<engine::Node>> _listColor;
    engine::Ref<ButtonColorHair> _colorSpecial;
    engine::Ref<ColorHair> _colorHair;
    // the collapsible-banner layout
    engine::Ref<engine::ScrollList> _scrollCollap;
    engine::Ref<engine::Node> _btnPreCatalogCollap, _btnNextCatalogCollap, _icVariableCollap, _highlightCollap;
    std::vector<engine::Ref<engine::Node>> _listColorCollap;
    engine::Ref<ButtonColorHair> _colorSpecialCollap;
    engine::Ref<ColorHair> _colorHairCollap;

    // the layout in use
    bool _layoutChosen = false;
    bool _isCollapLayout = false;
    engine::Ref<engine::ScrollList> _tempScroll;
    engine::Ref<engine::Node> _currentPreButton, _currentNextButton, _currentViriable, _currentHightlight;
    std::vector<engine::Ref<engine::Node>> _currentListColor;
    engine::Ref<ButtonColorHair> _currentColor;
    engine::Ref<ColorHair> _currentColorHair;

    DressUpSteps _steps;
    std::vector<ItemSOPtr> _listItemData;
    std::vector<engine::Ref<ItemPreview>> _listPreview;
    engine::Ref<ItemPreview> _selectedPreview;
    engine::Ref<TabItem> _selectedTab;
    PaintedDresses _painted;  // painted dresses made into items; freed with the screen
    bool _isChildColorSpecial = false;
    int idCatalog = 0;
    int idDress = 0, idHair = 0, idHat = 0, idAccHand = 0;
    bool _leaving = false;  // BackToGamePlay ran: no second way back
};
