#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The engine's stored key/value settings: int, float and text values under case-sensitive keys.
// Reads and writes work in memory; Save() writes the whole set atomically to one JSON file
// ("settings.json") in the data folder. A file that cannot be used is moved aside and play goes
// on with defaults, so a broken file is never overwritten unread.
class Settings {
public:
    static constexpr const char* FILE_NAME = "settings.json";
    // A larger file is unusable (kept aside): the game's own settings are a few kilobytes.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 8u << 20;
    // Settings are one flat object; deeper text is refused before it is parsed.
    static constexpr int MAX_NESTING = 2;

    using Value = std::variant<int, float, std::string>;

    // Loads folder/settings.json (a missing file is an empty set).
    explicit Settings(std::filesystem::path folder);

    // The process-wide settings, loaded from DataFolder::Current() on first use.
    static Settings& Instance();
    // Replaces the process-wide settings (the app at start, tests with a temp folder).
    static void Install(std::unique_ptr<Settings> settings);

    // A key that is absent or holds another type reads as the given default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0F) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    // Non-finite numbers cannot be stored in the file; they are refused (logged) and the old value kept.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file atomically. False (logged) when the write failed or when an
    // unreadable file that could not be moved aside is still in the way.
    bool Save();
    // Something changed since the last successful Save (or since loading).
    bool HasUnsavedChanges() const { return _revision != _savedRevision; }

    // Every key, sorted, so dumps are repeatable.
    std::vector<std::string> Keys() const;
    void ForEach(const std::function<void(const std::string& key, const Value& value)>& visit) const;
    // Every key and value, sorted by key, types preserved.
    nlohmann::ordered_json Dump() const;

    std::size_t Count() const { return _values.size(); }
    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path FilePath() const { return _folder / FILE_NAME; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    void Load();
    void Put(std::string_view key, Value value);
    template <class T>
    const T* Find(std::string_view key) const;

    std::filesystem::path _folder;
    Map _values;
    // Set when a file we could not read is still in place: saving would overwrite it unread.
    bool _saveBlocked = false;
    // Counts every change; _savedRevision is the count the file on disk holds.
    std::uint64_t _revision = 0;
    std::uint64_t _savedRevision = 0;
};

} // namespace engine
