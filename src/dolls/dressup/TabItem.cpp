/*
 * Keeps a tab's catalogue and switches its marker node; InitTab leaves the tab unselected, and
 * without a marker selecting does nothing.
 */
#include "dolls/dressup/TabItem.h"

#include "engine/content/Registry.h"

void TabItem::InitTab(CatalogSOPtr catalog) {
    _catalog = std::move(catalog);
    SelectedTab(false);
}

void TabItem::SelectedTab(bool isSelected) {
    if (engine::Node* marker = _selected.Get()) marker->SetActive(isSelected);
}

void TabItem::Describe(engine::ClassBuilder<TabItem>& c) {
    c.Field("_selected", &TabItem::_selected).Field("_catalog", &TabItem::_catalog).Method("OnClickTab", &TabItem::OnClickTab);
}
