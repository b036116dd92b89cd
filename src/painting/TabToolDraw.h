/*
 * Holds one tab's tool type, its lit flag and the two background sprites that show the flag. A
 * click goes through OnClickTab to the painting manager, while SelectedTab changes only this tab.
 */
#pragma once
#include "core/Configs.h"
#include "engine/content/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
}
class DrawDress;

// One tool tab of the painting screen; its id is the tool's number (0 spray .. 3 eraser).
class TabToolDraw : public engine::ComponentT<TabToolDraw> {
public:
    // The id is the enumerator's numeric value, so reordering TypeTool would renumber the tabs.
    int Id() const { return static_cast<int>(Type()); }
    Configs::TypeTool Type() const { return _type; }
    bool IsSelected() const { return _isSelected; }

    void OnClickTab();
    // Sets the flag and swaps the sprite without telling the manager, so calling it cannot start
    // another selection.
    void SelectedTab(bool isSelected);
    void InitTab() { SelectedTab(false); }
    void UnSelect() {}
    void Selected() {}

    template <class B> static void Describe(B& c) {
        // The tool type is described under the key "Type", without the underscore the other fields
        // carry.
        c.Field("_draw", &TabToolDraw::_draw)
            .Field("_bgIcon", &TabToolDraw::_bgIcon)
            .Field("_selected", &TabToolDraw::_selected)
            .Field("_Unselected", &TabToolDraw::_Unselected)
            .Field("Type", &TabToolDraw::_type)
            .Method("OnClickTab", &TabToolDraw::OnClickTab);
    }

private:
    engine::Ref<DrawDress> _draw;
    engine::Ref<engine::Image> _bgIcon;
    engine::SpritePtr _selected;
    engine::SpritePtr _Unselected;
    Configs::TypeTool _type = Configs::TypeTool::Spray;
    bool _isSelected = false;
};
