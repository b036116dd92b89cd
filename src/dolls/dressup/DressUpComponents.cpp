#include "dolls/dressup/DressUpComponents.h"

#include "dolls/dressup/CatalogLoader.h"
#include "dolls/dressup/ItemModel.h"
#include "dolls/dressup/ModelController.h"
#include "engine/content/Registry.h"

namespace {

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
}
