/*
 * Makes the dress-up code known to the engine: first the resolvers that turn a path into a
 * catalogue, item list or item record, then the component classes, then the state dump entry. The
 * resolvers share one helper and differ only in handle type, type name and loader.
 */
#include "dolls/dressup/DressUpComponents.h"

#include "dolls/dressup/AutoTool.h"
#include "dolls/dressup/ButtonColorHair.h"
#include "dolls/dressup/CatalogLoader.h"
#include "dolls/dressup/ColorHair.h"
#include "dolls/dressup/DressUp.h"
#include "dolls/dressup/DressUpAutomation.h"
#include "dolls/dressup/DressUpController.h"
#include "dolls/dressup/IconPreview.h"
#include "dolls/dressup/ItemModel.h"
#include "dolls/dressup/ItemPreview.h"
#include "dolls/dressup/ModelController.h"
#include "dolls/dressup/ItemTool.h"
#include "dolls/dressup/TabItem.h"
#include "dolls/dressup/ToolChoice.h"
#include "dolls/dressup/ToolManager.h"
#include "engine/content/Registry.h"

namespace {

// H must be named by the caller because it cannot be deduced from the arguments; Load is deduced
// from the lambda. The closure keeps its own copy of load, so it does not depend on this call's
// argument. A failed load still assigns the null handle to out, then sets the error text and
// returns false.
template <class H, class Load>
void AddRecordResolver(const char* typeName, Load load) {
    engine::Registry::SetResourceResolver<H>(typeName, [load](const std::string& path, H& out, std::string& error) {
        out = load(path);
        if (!out) error = "no such record";
        return out != nullptr;
    });
}

}  // namespace

void RegisterDressUpComponents() {
    AddRecordResolver<CatalogSOPtr>("CatalogSO", [](const std::string& p) { return CatalogLoader::LoadCatalog(p); });
    AddRecordResolver<ListItemsSOPtr>("ListItemsSO", [](const std::string& p) { return CatalogLoader::LoadSet(p); });
    AddRecordResolver<ItemSOPtr>("ItemSO", [](const std::string& p) { return CatalogLoader::LoadItem(p); });
    PLAYHOUSE_REGISTER_COMPONENT(ItemModel);
    PLAYHOUSE_REGISTER_COMPONENT(ModelController);
    PLAYHOUSE_REGISTER_COMPONENT(TabItem);
    PLAYHOUSE_REGISTER_COMPONENT(ColorHair);
    PLAYHOUSE_REGISTER_COMPONENT(ButtonColorHair);
    PLAYHOUSE_REGISTER_COMPONENT(IconPreview);
    PLAYHOUSE_REGISTER_COMPONENT(ToolChoice);
    PLAYHOUSE_REGISTER_COMPONENT(AutoTool);
    PLAYHOUSE_REGISTER_COMPONENT(ItemTool);
    PLAYHOUSE_REGISTER_COMPONENT(ToolManager);
    PLAYHOUSE_REGISTER_COMPONENT(DressUpController);
    PLAYHOUSE_REGISTER_COMPONENT(ItemPreview);
    PLAYHOUSE_REGISTER_COMPONENT(DressUp);
    DressUpAutomation::Install();
}
