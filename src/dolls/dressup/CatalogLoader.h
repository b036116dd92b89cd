#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "dolls/dressup/CatalogSO.h"
#include "dolls/dressup/ItemSO.h"
#include "dolls/dressup/ListItemsSO.h"

// Reads the dress-up records from JSON under the content root, by resource path:
//   catalogue   "Data/Catalog/Clothes"          {"CatalogID", "CatalogName", "SlotID", ...}
//   item file   "Data/ItemData/Clothes"         {"Catalog": path, "Items": [{"Name", "ItemID", ...}]}
//   set         "Data/ListItems/Set00"          {"NameCastle", "ListData": [{"NameCatalog",
//                                                "CatalogSO": path, "ListItemSO": ["file#Name"]}]}
// A record is loaded once and shared, so the same path always answers the same object.
// Bad input never throws: a file that is missing or not JSON answers null with the reason
// logged; a bad field is logged and keeps its initial value; a reference that names
// nothing is logged and left out. Main thread only.
class CatalogLoader {
public:
    static CatalogSOPtr LoadCatalog(std::string_view path, std::string* error = nullptr);
    // Every item record of an item file, in file order; null when the file cannot be read.
    static std::shared_ptr<const std::vector<ItemSOPtr>> LoadItems(std::string_view path,
                                                                   std::string* error = nullptr);
    // One item by reference "Data/ItemData/Clothes#Clothes_07"; null when it names nothing.
    static ItemSOPtr LoadItem(std::string_view reference);
    static ListItemsSOPtr LoadSet(std::string_view path, std::string* error = nullptr);

    // Where a catalogue's items are: "Data/ItemData/" + its object name in lower case with
    // the first letter raised again ("Clothes" -> "Data/ItemData/Clothes").
    static std::string ItemsPathOf(const CatalogSO& catalog);
    // The items of a catalogue for one castle: "Data/ItemData/Closet/Clothes/Clothes2".
    static std::string CastleItemsPathOf(const CatalogSO& catalog, int castle);
    // "file#Name", the form attachments and sets use to name an item.
    static std::string ReferenceOf(const ItemSO& item);

    // The item file text for these records, as LoadItems reads it back.
    static nlohmann::ordered_json ItemsToJson(const CatalogSO* catalog, const std::vector<ItemSOPtr>& items);
    // Parses an item file's JSON (from disk or from a test); `path` names its records' source.
    static std::shared_ptr<const std::vector<ItemSOPtr>> ParseItems(const nlohmann::ordered_json& json,
                                                                    std::string_view path, std::string* error);

    // Forgets every loaded record (records still held elsewhere stay alive). Also done
    // by itself when the content root changes.
    static void ClearCache();
};
