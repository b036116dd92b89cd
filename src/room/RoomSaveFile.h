#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "room/AllData.h"

// The text of a room file: {"AllStoredData": [record, ...]} with every record member in
// ItemData's order, indented by four spaces.
//
// Reading is lenient about form, strict about structure: any whitespace, integers written
// as 1, 1.0 or 1e0, and members missing or of the wrong kind (which keep the record's start
// value, logged). Text that is not JSON, a top level that is not an object, an
// "AllStoredData" that is not an array, or a record that is not an object makes the whole
// file unusable (nothing is returned, with the reason), because records are matched to
// templates by position and a half-understood list would put items in the wrong places.
class RoomSaveFile {
public:
    static constexpr int INDENT = 4;
    // A larger file is unusable (kept aside); castle 0's file is about 60 KB.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 4u << 20;
    // The file nests four levels (object, list, record, position); deeper text is refused
    // before it is parsed.
    static constexpr int MAX_NESTING = 6;

    // About what one record takes in the file (castle 2's 72 records make 88 KB).
    static constexpr size_t BYTES_PER_RECORD = 1300;

    static nlohmann::ordered_json ToJson(const AllData& data);
    // The text of ToJson(data) dumped with INDENT, written without building the tree.
    static std::string Serialize(const AllData& data);

    static std::optional<AllData> FromJson(const nlohmann::ordered_json& json, std::string* error = nullptr);
    static std::optional<AllData> Parse(std::string_view text, std::string* error = nullptr);

    static nlohmann::ordered_json RecordToJson(const ItemData& record);
    // A record from one JSON object; unknown members are ignored, bad ones keep start values.
    static ItemData RecordFromJson(const nlohmann::ordered_json& json, int index = -1);
};
