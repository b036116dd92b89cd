/*
 * Turns JSON content files into shared catalogue, item and set records, and writes items back as
 * JSON. A load first looks in the cache for its path; otherwise the file is read, parsed with
 * defaults for missing fields, and stored. Sets pull in catalogues and items; items pull in
 * catalogues and, through attachments, further item files; catalogues load no other records. Item
 * files are built in two passes so that attachments can point at neighbours. A file that fails
 * gives null and is not cached, so a later call tries it again.
 */
#include "dolls/dressup/CatalogLoader.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <map>
#include <set>

#include "core/Utils.h"
#include "engine/content/Resources.h"

using nlohmann::ordered_json;

namespace {

// Loaded records by resource path, for the content root they were read from.
struct Cache {
    std::filesystem::path Root;
    // The transparent std::less<> lets these maps be searched with a string_view without building
    // a std::string for each lookup.
    std::map<std::string, CatalogSOPtr, std::less<>> Catalogs;
    std::map<std::string, std::shared_ptr<const std::vector<ItemSOPtr>>, std::less<>> Items;
    std::map<std::string, ListItemsSOPtr, std::less<>> Sets;
    // Item files being read right now: a reference into one of them (other than the file
    // itself) would recurse for ever, so it is refused.
    std::set<std::string, std::less<>> Loading;
};

Cache& TheCache() {
    static Cache cache;
    // A changed content root empties the whole cache, because the same path may now name another
    // file. Records still held elsewhere stay alive through their shared pointers.
    if (cache.Root != engine::Resources::ContentRoot()) {
        cache = Cache{};
        cache.Root = engine::Resources::ContentRoot();
    }
    return cache;
}

std::string LastPart(std::string_view path) {
    // "Data/ItemData/hat" gives "hat"; a path without a slash is returned whole.
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void Report(std::string* error, const std::string& message) {
    spdlog::error("Catalogue: {}", message);
    if (error) *error = message;
}

// Field readers: a wrong kind is logged and leaves `out` as it was.
void ReadInt(const ordered_json& o, const char* key, int& out, std::string_view where) {
    auto it = o.find(key);
    // A missing key is silent, so the default already in `out` stands. The integer test also
    // refuses 1.0, which JSON stores as a floating-point number.
    if (it == o.end()) return;
    if (it->is_number_integer()) out = it->get<int>();
    else spdlog::warn("Catalogue {}: '{}' is not a whole number; kept {}", where, key, out);
}

void ReadText(const ordered_json& o, const char* key, std::string& out, std::string_view where) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (it->is_string()) out = it->get<std::string>();
    else spdlog::warn("Catalogue {}: '{}' is not a text", where, key);
}

bool ReadNumbers(const ordered_json& v, float* out, size_t minCount, size_t maxCount) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    // All entries are checked before the first one is written, so a failed read leaves `out`
    // untouched. maxCount must not exceed the size of the caller's array.
    for (const auto& e : v)
        if (!e.is_number()) return false;
    for (size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
    return true;
}

void ReadVec3(const ordered_json& o, const char* key, engine::Vec3& out, std::string_view where) {
    auto it = o.find(key);
    if (it == o.end()) return;
    // Seeded with the current value because two numbers are accepted: [2, 2] read over a scale of
    // (1, 1, 1) gives (2, 2, 1).
    float n[3] = {out.x, out.y, out.z};
    if (ReadNumbers(*it, n, 2, 3)) out = {n[0], n[1], n[2]};
    else spdlog::warn("Catalogue {}: '{}' is not [x, y, z]", where, key);
}

bool ParseColorValue(const ordered_json& v, engine::Color& out) {
    // Alpha starts at 1, so [1, 0, 0] becomes the opaque colour (1, 0, 0, 1).
    float n[4] = {0, 0, 0, 1};
    if (!ReadNumbers(v, n, 3, 4)) return false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

void ReadColor(const ordered_json& o, const char* key, engine::Color& out, std::string_view where) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!ParseColorValue(*it, out)) spdlog::warn("Catalogue {}: '{}' is not [r, g, b, a]", where, key);
}

ordered_json Vec3Json(engine::Vec3 v) { return ordered_json::array({v.x, v.y, v.z}); }
ordered_json ColorJson(engine::Color c) { return ordered_json::array({c.r, c.g, c.b, c.a}); }

// Slot names as the content writes them; a number is taken as the slot's value.
bool ParseSlot(const ordered_json& v, CatalogSO::SLOT_ID& out) {
    // A name's position in this table becomes its slot value, so the order must match SLOT_ID:
    // "LIP" stands at index 5 and gives the same slot as the number 5. A new slot needs its name
    // here at the same index.
    static const char* const names[CatalogSO::SLOT_COUNT] = {
        "DEFAULT", "HAIR_FRONT", "HAIR_BACK", "EYES", "EYE_BROW", "LIP", "HAT", "NECK", "HEAD_EXTRA", "UPPER",
        "INNER_UPPER", "LOWER", "INNER_LOWER", "JACKET", "SHOE", "SOCK", "BACK", "BODY_EXTRA", "CLOTHES", "ACC_HAND"};
    if (v.is_number_integer()) {
        // Read as long long so that a large number is still out of range at the check below
        // instead of being narrowed to a valid slot first.
        const long long n = v.get<long long>();
        if (n < 0 || n >= CatalogSO::SLOT_COUNT) return false;
        out = static_cast<CatalogSO::SLOT_ID>(n);
        return true;
    }
    if (!v.is_string()) return false;
    for (int i = 0; i < CatalogSO::SLOT_COUNT; ++i)
        if (v.get<std::string>() == names[i]) {
            out = static_cast<CatalogSO::SLOT_ID>(i);
            return true;
        }
    return false;
}

// Lock kinds are stored as numbers (0, 2, 3); names are accepted too. Anything else is free.
ItemSO::LOCK_TYPE ParseLock(const ordered_json& v, std::string_view where) {
    if (v.is_number_integer()) return ItemSO::LockTypeFromStored(v.get<long long>());
    if (v.is_string()) {
        if (v.get<std::string>() == "ADS") return ItemSO::LOCK_TYPE::ADS;
        if (v.get<std::string>() == "BONUS") return ItemSO::LOCK_TYPE::BONUS;
        if (v.get<std::string>() == "NONE") return ItemSO::LOCK_TYPE::NONE;
    }
    spdlog::warn("Catalogue {}: LockType {} is no lock kind; the item is free", where, v.dump());
    return ItemSO::LOCK_TYPE::NONE;
}

// "file#Name" split into its two halves; false when either is empty.
bool SplitReference(std::string_view reference, std::string_view& file, std::string_view& name) {
    // The split is at the first '#', so "a#b#c" gives file "a" and name "b#c". Both halves are
    // views into `reference`, which must outlive them.
    const size_t hash = reference.find('#');
    if (hash == std::string_view::npos || hash == 0 || hash + 1 >= reference.size()) return false;
    file = reference.substr(0, hash);
    name = reference.substr(hash + 1);
    return true;
}

ItemSOPtr FindByName(const std::vector<ItemSOPtr>& items, std::string_view name) {
    // The first match wins, so with duplicate names in one file the later records cannot be
    // reached by reference.
    for (const ItemSOPtr& item : items)
        if (item && item->Name() == name) return item;
    return nullptr;
}

}  // namespace

// Builds the records of one item file. Attachments that point into the same file are
// resolved against its own records once all of them exist.
class CatalogLoaderAccess {
public:
    static std::shared_ptr<ItemSO> ParseItem(const ordered_json& o, const CatalogSOPtr& fileCatalog,
                                             std::string_view path, size_t index) {
        auto item = std::make_shared<ItemSO>();
        const std::string where = std::string(path) + "[" + std::to_string(index) + "]";
        item->_sourceFile = std::string(path);
        ReadText(o, "Name", item->_name, where);
        // An unnamed record is named after its file and its position in the list: index 3 of
        // "Data/ItemData/hat" becomes "hat_3". Reordering the list therefore changes such names
        // and breaks references to them.
        if (item->_name.empty()) item->_name = LastPart(path) + "_" + std::to_string(index);
        ReadInt(o, "ItemID", item->_itemID, where);
        item->_catalog = fileCatalog;
        if (auto it = o.find("Catalog"); it != o.end() && it->is_string()) {
            // A record's own catalogue replaces the file's one when it loads; otherwise the file's
            // catalogue stays.
            if (CatalogSOPtr own = CatalogLoader::LoadCatalog(it->get<std::string>())) item->_catalog = own;
        }
        std::string preview;
        ReadText(o, "PreviewTexture", preview, where);
        if (!preview.empty()) item->_previewTexture = SpriteRef(preview);
        if (auto it = o.find("MainTexture"); it != o.end()) {
            if (it->is_array()) {
                // Bad entries are dropped, not kept as gaps, so the pictures after them move down
                // one index.
                for (const auto& t : *it)
                    if (t.is_string() && !t.get<std::string>().empty()) item->_mainTexture.emplace_back(t.get<std::string>());
                    else spdlog::warn("Catalogue {}: a MainTexture entry is not a picture path", where);
            } else {
                spdlog::warn("Catalogue {}: MainTexture is not a list", where);
            }
        }
        int render = 0;
        ReadInt(o, "RenderType", render, where);
        // The range is checked before the cast so that no undefined enum value gets in; a
        // RenderType of 5, for example, becomes SPRITE.
        item->_renderType = render >= 0 && render <= 2 ? static_cast<ItemSO::RENDER_TYPE>(render) : ItemSO::RENDER_TYPE::SPRITE;
        ReadInt(o, "LayerOffset", item->_layerOffset, where);
        ReadVec3(o, "Position", item->_position, where);
        ReadVec3(o, "Rotation", item->_rotation, where);
        ReadVec3(o, "Scale", item->_scale, where);
        ReadColor(o, "ItemColor", item->_itemColor, where);
        ReadColor(o, "ColorHair", item->_colorHair, where);
        ReadText(o, "ExtraData", item->_extraData, where);
        if (auto it = o.find("LockType"); it != o.end()) item->_lockType = ParseLock(*it, where);
        if (auto it = o.find("Conflict"); it != o.end() && it->is_array()) {
            for (const auto& c : *it) {
                // Conflicts name catalogues, not items, and loading a catalogue reads no item
                // file, so two items may conflict with each other's catalogue without any
                // recursion.
                CatalogSOPtr catalog = c.is_string() ? CatalogLoader::LoadCatalog(c.get<std::string>()) : nullptr;
                if (catalog) item->_conflict.push_back(std::move(catalog));
                else spdlog::warn("Catalogue {}: conflict {} names no catalogue; left out", where, c.dump());
            }
        }
        return item;
    }

    static void ParseAttachments(ItemSO& item, const ordered_json& o, std::string_view path,
                                 const std::vector<ItemSOPtr>& sameFile) {
        auto it = o.find("Attachment");
        if (it == o.end() || !it->is_array()) return;
        for (const auto& a : *it) {
            AttachmentInfo info;
            const std::string where = std::string(path) + "#" + item.Name() + " attachment";
            std::string reference;
            if (a.is_object()) ReadText(a, "ItemData", reference, where);
            std::string_view file, name;
            // References into the file being parsed are looked up in sameFile, because that file
            // is not in the cache yet and LoadItem would meet its Loading mark and refuse. Other
            // files go through LoadItem. An entry without a usable reference leaves ItemData null
            // and is skipped below.
            if (SplitReference(reference, file, name))
                info.ItemData = file == path ? FindByName(sameFile, name) : CatalogLoader::LoadItem(reference);
            if (!info.ItemData) {
                spdlog::warn("Catalogue {}: '{}' names no item; left out", where, reference);
                continue;
            }
            // Fields the entry omits keep the defaults of AttachmentInfo: no offset, no rotation,
            // scale 1.
            ReadVec3(a, "Position", info.Position, where);
            ReadVec3(a, "Rotation", info.Rotation, where);
            ReadVec3(a, "Scale", info.Scale, where);
            item._attachment.push_back(std::move(info));
        }
    }

    static CatalogSOPtr ParseCatalog(const ordered_json& o, std::string_view path) {
        auto catalog = std::make_shared<CatalogSO>();
        catalog->_name = LastPart(path);
        catalog->_path = std::string(path);
        // The file name serves as the display name until "CatalogName" replaces it, so a file
        // without that key still has one.
        catalog->_catalogName = catalog->_name;
        ReadInt(o, "CatalogID", catalog->_catalogID, path);
        ReadText(o, "CatalogName", catalog->_catalogName, path);
        ReadInt(o, "LayerIndex", catalog->_layerIndex, path);
        if (auto it = o.find("SlotID"); it != o.end() && !ParseSlot(*it, catalog->_slotID))
            spdlog::warn("Catalogue {}: SlotID {} is no slot; DEFAULT used", path, it->dump());
        if (auto it = o.find("ColorPalette"); it != o.end() && it->is_array()) {
            for (const auto& c : *it) {
                engine::Color color;
                if (ParseColorValue(c, color)) catalog->_colorPalette.push_back(color);
                else spdlog::warn("Catalogue {}: palette entry {} is not a colour", path, c.dump());
            }
        }
        std::string preview;
        ReadText(o, "Preview", preview, path);
        if (!preview.empty()) catalog->_preview = SpriteRef(preview);
        return catalog;
    }
};

CatalogSOPtr CatalogLoader::LoadCatalog(std::string_view path, std::string* error) {
    Cache& cache = TheCache();
    // Repeated loads return the same object. ItemsToJson depends on this when it compares
    // catalogues by pointer.
    if (auto it = cache.Catalogs.find(path); it != cache.Catalogs.end()) return it->second;
    std::string why;
    auto json = engine::Resources::LoadJson(path, &why);
    if (!json || !json->is_object()) {
        Report(error, "catalogue '" + std::string(path) + "' cannot be read" + (why.empty() ? "" : ": " + why));
        return nullptr;
    }
    CatalogSOPtr catalog = CatalogLoaderAccess::ParseCatalog(*json, path);
    cache.Catalogs.emplace(std::string(path), catalog);
    return catalog;
}

std::shared_ptr<const std::vector<ItemSOPtr>> CatalogLoader::ParseItems(const ordered_json& json,
                                                                        std::string_view path, std::string* error) {
    if (!json.is_object() || !json.contains("Items") || !json["Items"].is_array()) {
        Report(error, "item file '" + std::string(path) + "' has no \"Items\" list");
        return nullptr;
    }
    CatalogSOPtr fileCatalog;
    if (auto it = json.find("Catalog"); it != json.end() && it->is_string()) fileCatalog = LoadCatalog(it->get<std::string>());
    // A missing catalogue is no failure: the items are still built, with a null catalogue unless
    // they name their own.
    if (!fileCatalog) spdlog::warn("Catalogue: item file '{}' names no readable catalogue", path);
    const ordered_json& list = json["Items"];
    // Both lists point at the same records: `built` keeps them writable for the attachment pass,
    // `items` is the read-only view that is searched and returned.
    std::vector<std::shared_ptr<ItemSO>> built;
    std::vector<ItemSOPtr> items;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_object()) {
            spdlog::warn("Catalogue {}[{}]: not a record; left out", path, i);
            continue;
        }
        built.push_back(CatalogLoaderAccess::ParseItem(list[i], fileCatalog, path, i));
        items.push_back(built.back());
    }
    // b counts built records while i counts list entries, and the two drift apart at skipped
    // entries: for [record, 7, record], i = 2 belongs to built[1]. The is_object test here must
    // stay the same as in the first loop.
    size_t b = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].is_object()) CatalogLoaderAccess::ParseAttachments(*built[b++], list[i], path, items);
    return std::make_shared<const std::vector<ItemSOPtr>>(std::move(items));
}

std::shared_ptr<const std::vector<ItemSOPtr>> CatalogLoader::LoadItems(std::string_view path, std::string* error) {
    Cache& cache = TheCache();
    if (auto it = cache.Items.find(path); it != cache.Items.end()) return it->second;
    // If file A refers to B and B back to A, the inner request for A ends here. B then loads
    // without that attachment, and A goes on to finish.
    if (cache.Loading.count(path)) {
        Report(error, "item file '" + std::string(path) + "' refers back to itself through another file");
        return nullptr;
    }
    std::string why;
    auto json = engine::Resources::LoadJson(path, &why);
    if (!json) {
        Report(error, "item file '" + std::string(path) + "' cannot be read" + (why.empty() ? "" : ": " + why));
        return nullptr;
    }
    // The mark has to be set before parsing, since ParseItems can come back into LoadItems through
    // attachments. It is removed on success and failure alike; left behind, it would make later
    // loads of an uncached file look like a cycle.
    cache.Loading.emplace(path);
    auto items = ParseItems(*json, path, error);
    TheCache().Loading.erase(std::string(path));
    if (items) TheCache().Items.emplace(std::string(path), items);
    return items;
}

ItemSOPtr CatalogLoader::LoadItem(std::string_view reference) {
    std::string_view file, name;
    if (!SplitReference(reference, file, name)) return nullptr;
    // Loads the whole file even for one item, but through the cache, so further references into
    // the same file do not read it again.
    auto items = LoadItems(file);
    return items ? FindByName(*items, name) : nullptr;
}

ListItemsSOPtr CatalogLoader::LoadSet(std::string_view path, std::string* error) {
    Cache& cache = TheCache();
    if (auto it = cache.Sets.find(path); it != cache.Sets.end()) return it->second;
    std::string why;
    auto json = engine::Resources::LoadJson(path, &why);
    if (!json || !json->is_object()) {
        Report(error, "catalogue set '" + std::string(path) + "' cannot be read" + (why.empty() ? "" : ": " + why));
        return nullptr;
    }
    auto set = std::make_shared<ListItemsSO>();
    set->Name = LastPart(path);
    ReadText(*json, "NameCastle", set->NameCastle, path);
    if (auto it = json->find("ListData"); it != json->end() && it->is_array()) {
        for (const auto& entry : *it) {
            DataListItem list;
            if (!entry.is_object()) {
                spdlog::warn("Catalogue set {}: a list is not a record; it offers nothing", path);
                set->ListData.push_back(std::move(list));  // keeps the later lists at their index
                continue;
            }
            ReadText(entry, "NameCatalog", list.NameCatalog, path);
            // A catalogue that cannot be loaded leaves list.CatalogSO null, and the list is still
            // added, which keeps the index of the lists after it.
            if (auto c = entry.find("CatalogSO"); c != entry.end() && c->is_string())
                list.CatalogSO = LoadCatalog(c->get<std::string>());
            if (auto l = entry.find("ListItemSO"); l != entry.end() && l->is_array()) {
                for (const auto& ref : *l) {
                    ItemSOPtr item = ref.is_string() ? LoadItem(ref.get<std::string>()) : nullptr;
                    if (item) list.ListItemSO.push_back(std::move(item));
                    else spdlog::warn("Catalogue set {}: {} names no item; left out", path, ref.dump());
                }
            }
            set->ListData.push_back(std::move(list));
        }
    }
    // No Loading mark is needed for sets, because neither LoadCatalog nor LoadItem leads back to
    // LoadSet.
    TheCache().Sets.emplace(std::string(path), set);
    return set;
}

std::string CatalogLoader::ItemsPathOf(const CatalogSO& catalog) {
    std::string lower = catalog.Name();
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return "Data/ItemData/" + DollBase::Utils::FormatPath(lower);
}

std::string CatalogLoader::CastleItemsPathOf(const CatalogSO& catalog, int castle) {
    const std::string name = DollBase::Utils::FormatPath(catalog.CatalogName());
    // The castle number is joined to the name before formatting. With name "Hat" and castle 2, the
    // folder comes from FormatPath("Hat") and the file from FormatPath("Hat2").
    return "Data/ItemData/Closet/" + name + "/" + DollBase::Utils::FormatPath(catalog.CatalogName() + std::to_string(castle));
}

std::string CatalogLoader::ReferenceOf(const ItemSO& item) {
    // The inverse of SplitReference. It leads back to the item as long as both parts are
    // non-empty, the file path has no '#' and the name is unique in its file.
    return item.SourceFile() + "#" + item.Name();
}

ordered_json CatalogLoader::ItemsToJson(const CatalogSO* catalog, const std::vector<ItemSOPtr>& items) {
    ordered_json out = ordered_json::object();
    // Writes the same keys ParseItem reads, so the result can be parsed again. Null items, empty
    // picture paths and catalogues without a path are left out, which means positions may shift
    // compared with the input.
    if (catalog && !catalog->Path().empty()) out["Catalog"] = catalog->Path();
    ordered_json list = ordered_json::array();
    for (const ItemSOPtr& item : items) {
        if (!item) continue;
        ordered_json o;
        o["Name"] = item->Name();
        o["ItemID"] = item->ItemID();
        // Compared by pointer: an item that shares the file's catalogue gets no key of its own and
        // takes it from the top-level "Catalog" on reading. With a null `catalog`, each item
        // writes its own.
        if (item->Catalog() && item->Catalog().get() != catalog && !item->Catalog()->Path().empty())
            o["Catalog"] = item->Catalog()->Path();
        if (!item->PreviewTexture().Path().empty()) o["PreviewTexture"] = item->PreviewTexture().Path();
        ordered_json textures = ordered_json::array();
        for (const SpriteRef& t : item->MainTexture())
            if (!t.Path().empty()) textures.push_back(t.Path());
        o["MainTexture"] = std::move(textures);
        o["RenderType"] = static_cast<int>(item->RenderType());
        o["LayerOffset"] = item->LayerOffset();
        o["Position"] = Vec3Json(item->Position());
        o["Rotation"] = Vec3Json(item->Rotation());
        o["Scale"] = Vec3Json(item->Scale());
        o["ItemColor"] = ColorJson(item->ItemColor());
        ordered_json attachments = ordered_json::array();
        for (const AttachmentInfo& a : item->Attachment()) {
            if (!a.ItemData) continue;
            // A braced list of pairs whose first halves are strings becomes a JSON object, so this
            // appends one record to the array.
            attachments.push_back({{"ItemData", ReferenceOf(*a.ItemData)},
                                   {"Position", Vec3Json(a.Position)},
                                   {"Rotation", Vec3Json(a.Rotation)},
                                   {"Scale", Vec3Json(a.Scale)}});
        }
        o["Attachment"] = std::move(attachments);
        ordered_json conflicts = ordered_json::array();
        for (const CatalogSOPtr& c : item->Conflict())
            if (c && !c->Path().empty()) conflicts.push_back(c->Path());
        o["Conflict"] = std::move(conflicts);
        // Stored as the enum's number, the form ParseLock passes to LockTypeFromStored.
        o["LockType"] = static_cast<int>(item->LockType());
        o["ExtraData"] = item->ExtraData();
        o["ColorHair"] = ColorJson(item->ColorHair());
        list.push_back(std::move(o));
    }
    out["Items"] = std::move(list);
    return out;
}

void CatalogLoader::ClearCache() {
    // Records in use elsewhere live on through their shared pointers, but later loads build new
    // objects, so pointer comparisons between old and new records fail. It must not run during a
    // load, since the Loading marks would be lost too.
    TheCache() = Cache{};
}
