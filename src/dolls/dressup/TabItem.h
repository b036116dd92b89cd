#pragma once
#include "dolls/dressup/CatalogSO.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {
template <class T> class ClassBuilder;
}

// A catalogue tab of the dress-up screen: its marker shows while it is the selected tab.
class TabItem : public engine::ComponentT<TabItem> {
public:
    const CatalogSOPtr& Catalog() const { return _catalog; }
    bool IsSelected() const { return _selected && _selected->ActiveSelf(); }

    void InitTab(CatalogSOPtr catalog);
    void SelectedTab(bool isSelected);
    void OnClickTab() { SelectedTab(true); }

    static void Describe(engine::ClassBuilder<TabItem>& c);

private:
    engine::Ref<engine::Node> _selected;
    CatalogSOPtr _catalog;
};
