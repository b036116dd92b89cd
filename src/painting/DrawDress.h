#pragma once
#include <functional>
#include <vector>

#include "core/Scene.h"
#include "engine/content/Registry.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
class RectTransform;
class ScrollList;
}  // namespace engine
class ColorPreview;
class TabToolDraw;

// The draw-dress screen: tool tabs, a palette of swatches, Back, Save and, once saved, the
// way to the dress-up screen. The painting itself is DrawManager's; this screen routes the
// player's choices to it and runs the flow around it. Lives for one visit.
//
// Painting -> (Save accepted) Saving -> (capture done) Saved -> Dress-up; Back at any time
// except while a save is being captured. A failed write goes back to Painting with every
// counter the save raised put back.
class DrawDress : public engine::ComponentT<DrawDress, Scene> {
public:
    static constexpr float PANEL_SECONDS = 2;
    static constexpr float NARROW_ASPECT = 9.0f / 16.0f;
    static constexpr int MIN_FREE_MB = 50;
    static constexpr int MAX_LOGGED_DRAW = 30;
    static constexpr const char* DISK_FULL_TOAST = "Disk Full , Please Expand Memory!";
    static constexpr const char* SAVE_FAILED_TOAST = "The dress could not be saved. Please try again!";

    // Free space of the data folder in megabytes (replaceable in tests).
    static inline std::function<long long()> FreeMegabytes;

    bool IsSave() const { return isSave; }
    bool IsClick() const { return isClick; }
    bool IsClickSave() const { return isClickSave; }
    bool IsDone() const { return isDone; }
    engine::ScrollList* ScrollTemp() const;

    void SetData() override;
    void OnBackKey() override { OnClickBack(); }
    void OnClickBack();
    void OnClickDressUp();
    void OnClickSaveDress();
    void EnablePanel();

    template <class B> static void Describe(B& c) {
        c.template Base<Scene>()
            .Field("_panelRight", &DrawDress::_panelRight)
            .Field("_scroll", &DrawDress::_scroll)
            .Field("_scrollCollap", &DrawDress::_scrollCollap)
            .Field("_colorPreview", &DrawDress::_colorPreview)
            .Field("_listTab", &DrawDress::_listTab)
            .Field("_btnDressUp", &DrawDress::_btnDressUp)
            .Field("_btnSave", &DrawDress::_btnSave)
            .Field("_panel", &DrawDress::_panel)
            .Method("OnClickBack", &DrawDress::OnClickBack)
            .Method("OnClickDressUp", &DrawDress::OnClickDressUp)
            .Method("OnClickSaveDress", &DrawDress::OnClickSaveDress);
    }

private:
    void OnSaved(bool saved);
    void RollBackSave();
    void Hide();
    float SizeCamera() const;

    engine::Ref<engine::RectTransform> _panelRight;
    engine::Ref<engine::ScrollList> _scroll;
    engine::Ref<engine::ScrollList> _scrollCollap;
    engine::Ref<engine::ScrollList> _scrollTemp;
    engine::Ref<ColorPreview> _colorPreview;
    std::vector<engine::Ref<TabToolDraw>> _listTab;
    engine::Ref<engine::Node> _btnDressUp;
    engine::Ref<engine::Node> _btnSave;
    engine::Ref<engine::Node> _panel;
    bool isClickSave = false;  // the save has finished and its animation has run
    bool isSave = false;       // Save was accepted: tool changes are over
    bool isClick = false;      // Back or a save has started: later Save presses are ignored
    bool isDone = false;       // the painted-dress count was raised during this visit
    bool _isLeaving = false;   // Back or dress-up accepted: the screen is on its way out
};
