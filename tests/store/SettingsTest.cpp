/*
 * Pins down how Settings keeps typed values in settings.json. The constructor loads the file,
 * setters change memory only, and Save writes everything out. A file with anything unusable in it
 * is rejected whole: the store starts empty and the bytes move to settings.json.corrupt. Most
 * tests save through one instance and read through a second on the same folder, so the values
 * checked have really come from disk.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "engine/store/Files.h"
#include "engine/store/Settings.h"
#include "support/RawFile.h"

namespace fs = std::filesystem;
using engine::Files;
using engine::Settings;

namespace {

// The test framework builds a new fixture object for each test, so each has its own folder and no
// settings file to begin with.
class SettingsFile : public ::testing::Test {
protected:
    fs::path File() const { return _temp.Path() / "settings.json"; }
    fs::path Corrupt() const { return _temp.Path() / "settings.json.corrupt"; }
    TempFolder _temp;
};

} // namespace

TEST_F(SettingsFile, ValuesSurviveSaveAndLoadWithTheirTypes) {
    {
        Settings settings(_temp.Path());
        settings.SetInt("countFlour", 3);
        settings.SetInt("negative", -7);
        // 0.1 has no exact binary form, and the check after loading is for equality, so the file
        // must hold enough digits to give back the same float.
        settings.SetFloat("volume", 0.1F);
        // Has to be stored as 2.0 rather than 2: types are told apart by how the number is
        // written, and a bare 2 would load as an integer.
        settings.SetFloat("whole", 2.0F);
        settings.SetString("timeDailyReward", "12/20/2024 09:05:00");
        settings.SetString("digits", "42");
        settings.SetString("Unlock_Clothes", "{\"Data\":[1,2]}");
        settings.SetString("empty", "");
        ASSERT_TRUE(settings.Save());
    }
    Settings loaded(_temp.Path());
    EXPECT_EQ(loaded.Count(), 8U);
    EXPECT_EQ(loaded.GetInt("countFlour"), 3);
    EXPECT_EQ(loaded.GetInt("negative"), -7);
    EXPECT_EQ(loaded.GetFloat("volume"), 0.1F);
    EXPECT_EQ(loaded.GetFloat("whole"), 2.0F);
    EXPECT_EQ(loaded.GetString("timeDailyReward"), "12/20/2024 09:05:00");
    EXPECT_EQ(loaded.GetString("Unlock_Clothes"), "{\"Data\":[1,2]}");
    EXPECT_TRUE(loaded.HasKey("empty"));

    // A value is read only as the type it was stored with.
    EXPECT_EQ(loaded.GetInt("whole", -1), -1);
    // Text that looks like a number is not converted, so the caller gets its default.
    EXPECT_EQ(loaded.GetInt("digits", -1), -1);
    EXPECT_EQ(loaded.GetFloat("countFlour", -1.0F), -1.0F);
    EXPECT_EQ(loaded.GetString("countFlour", "none"), "none");

    const nlohmann::ordered_json dump = loaded.Dump();
    EXPECT_TRUE(dump["countFlour"].is_number_integer());
    EXPECT_TRUE(dump["whole"].is_number_float());
    EXPECT_TRUE(dump["digits"].is_string());
    // The order is by byte value, where capitals come before small letters, so "Unlock_Clothes"
    // precedes "countFlour" although it was set later.
    EXPECT_EQ(dump.begin().key(), "Unlock_Clothes"); // sorted, so dumps repeat
}

TEST_F(SettingsFile, KeysAreCaseSensitive) {
    Settings settings(_temp.Path());
    settings.SetInt("isMusic", 0);
    settings.SetInt("IsMusic", 1);
    settings.SetInt("ice0", 5);
    EXPECT_FALSE(settings.HasKey("ISMUSIC"));
    EXPECT_FALSE(settings.HasKey("Ice0"));
    ASSERT_TRUE(settings.Save());

    Settings loaded(_temp.Path());
    // The default 9 differs from both stored values, so a failed lookup cannot pass for a stored 0
    // or 1.
    EXPECT_EQ(loaded.GetInt("isMusic", 9), 0);
    EXPECT_EQ(loaded.GetInt("IsMusic", 9), 1);
    EXPECT_EQ(loaded.GetInt("ICE0", 9), 9);
}

TEST_F(SettingsFile, MissingKeysReadAsTheDefaultAndDeleteForgets) {
    Settings settings(_temp.Path());
    EXPECT_EQ(settings.GetInt("never", 35), 35);
    EXPECT_EQ(settings.GetString("never", "{}"), "{}");
    settings.SetInt("a", 1);
    // A key holds one value of one type: the text replaces the integer, and GetInt then falls back
    // to its default.
    settings.SetString("a", "now text");
    EXPECT_EQ(settings.GetInt("a", 0), 0);
    EXPECT_EQ(settings.GetString("a"), "now text");
    settings.SetInt("b", 2);
    settings.DeleteKey("a");
    EXPECT_FALSE(settings.HasKey("a"));
    EXPECT_EQ(settings.Keys(), std::vector<std::string>{"b"});
    settings.DeleteAll();
    EXPECT_EQ(settings.Count(), 0U);
}

TEST_F(SettingsFile, NonFiniteFloatsAreRefusedSoTheFileStaysReadable) {
    Settings settings(_temp.Path());
    settings.SetFloat("speed", 1.5F);
    // A refused value leaves the earlier 1.5 in place instead of clearing the key.
    settings.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    settings.SetFloat("speed", std::numeric_limits<float>::infinity());
    EXPECT_EQ(settings.GetFloat("speed"), 1.5F);
    ASSERT_TRUE(settings.Save());
    Settings loaded(_temp.Path());
    EXPECT_EQ(loaded.GetFloat("speed"), 1.5F);
    // JSON has no NaN or infinity, and the library writes them as null. Loading rejects a null
    // value, so one such float would cost the player every setting in the file.
    EXPECT_FALSE(Files::Exists(Corrupt()));
}

TEST_F(SettingsFile, TornFileIsMovedAsideAndNotOverwrittenUnread) {
    {
        Settings settings(_temp.Path());
        for (int i = 0; i < 20; ++i) {
            settings.SetInt("key" + std::to_string(i), i);
        }
        ASSERT_TRUE(settings.Save());
    }
    const std::string whole = *Files::ReadFile(File());
    // Cut in half, the object has no closing brace, as after a write that broke off.
    const std::string torn = whole.substr(0, whole.size() / 2);
    WriteRaw(File(), torn);

    Settings settings(_temp.Path());
    // Loading is all or nothing: entries still whole in the first half are not salvaged.
    EXPECT_EQ(settings.Count(), 0U);
    EXPECT_EQ(settings.GetInt("key3", -1), -1);
    EXPECT_FALSE(Files::Exists(File()));
    EXPECT_EQ(Files::ReadFile(Corrupt()), torn);

    settings.SetInt("fresh", 1);
    ASSERT_TRUE(settings.Save());
    // The new save goes to settings.json and leaves the copy alone, so the torn bytes can still be
    // examined.
    EXPECT_EQ(Files::ReadFile(Corrupt()), torn);
    EXPECT_EQ(Settings(_temp.Path()).GetInt("fresh"), 1);
}

TEST_F(SettingsFile, UnusableFilesGiveDefaultsAndAreKeptAside) {
    // Each case must be rejected whole; in "one bad among good" the valid a and b are lost along
    // with c. 4294967296 is 2^32, which cut to 32 bits would quietly become 0, and 1e300 would
    // turn into infinity as a float. The padded file is ten bytes over MAX_FILE_BYTES, from the
    // key, quotes and braces around the padding.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty file", ""},
        {"not json", "isMusic=1"},
        {"array at the top", "[1,2,3]"},
        {"bare number", "5"},
        {"boolean value", "{\"isMusic\":true}"},
        {"null value", "{\"isMusic\":null}"},
        {"nested object", "{\"isMusic\":{\"v\":1}}"},
        {"array value", "{\"Unlock_Hat\":[1]}"},
        {"integer beyond 32 bits", "{\"countFlour\":4294967296}"},
        {"negative beyond 32 bits", "{\"countFlour\":-4294967296}"},
        {"float beyond float", "{\"volume\":1e300}"},
        {"one bad among good", "{\"a\":1,\"b\":\"x\",\"c\":false}"},
        {"brackets all the way down", std::string(100000, '[')},
        {"larger than a settings file may be", "{\"pad\":\"" + std::string(Settings::MAX_FILE_BYTES, 'x') + "\"}"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Removes the previous case's copy, so the check below can only see this one's.
        fs::remove(Corrupt());
        WriteRaw(File(), bytes);

        Settings settings(_temp.Path());
        EXPECT_EQ(settings.Count(), 0U);
        EXPECT_FALSE(Files::Exists(File()));
        EXPECT_EQ(Files::ReadFile(Corrupt()), bytes);
    }
}

TEST_F(SettingsFile, IntegerEdgesLoad) {
    // The exact ends of a 32-bit int, so the range check must include both.
    WriteRaw(File(), "{\"max\":2147483647,\"min\":-2147483648,\"zero\":0}");
    Settings settings(_temp.Path());
    EXPECT_EQ(settings.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(settings.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(settings.Count(), 3U);
}

TEST_F(SettingsFile, FileThatCannotBeMovedAsideIsNeverSavedOver) {
    // A folder in place of the file, and a non-empty folder in the way of the ".corrupt" name.
    fs::create_directory(File());
    WriteRaw(File() / "player", "data");
    fs::create_directory(Corrupt());
    WriteRaw(Corrupt() / "older", "data");

    Settings settings(_temp.Path());
    settings.SetInt("isMusic", 0);
    // The data could be neither read nor moved aside, so Save has to refuse: writing would destroy
    // something never loaded.
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(Files::ReadFile(File() / "player"), "data");
}

TEST_F(SettingsFile, LeftoverTempOfACrashIsRemovedAndTheOldFileKept) {
    WriteRaw(File(), "{\"countFlour\":2}");
    // An unfinished temporary is deleted, not read: the value 2 comes from the complete file.
    WriteRaw(_temp.Path() / "settings.json.tmp-Ab12Cd", "{\"countFl");
    Settings settings(_temp.Path());
    EXPECT_EQ(settings.GetInt("countFlour"), 2);
    EXPECT_FALSE(Files::Exists(_temp.Path() / "settings.json.tmp-Ab12Cd"));
}

TEST_F(SettingsFile, SaveCreatesAMissingFolder) {
    const fs::path folder = _temp.Path() / "data" / "nested";
    // A missing folder is no error when loading; it is made only when there is something to save.
    Settings settings(folder);
    settings.SetString("k", "v");
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Settings(folder).GetString("k"), "v");
}

TEST_F(SettingsFile, TextThatIsNotUtf8StillSaves) {
    Settings settings(_temp.Path());
    // The byte 0xFF never occurs in UTF-8, and the JSON library throws on such text by default
    // when writing. The checks ask that the save succeeds and the key survives, not that the text
    // comes back unchanged.
    settings.SetString("name", std::string("ab\xff", 3));
    settings.SetInt("count", 4);
    ASSERT_TRUE(settings.Save());
    Settings loaded(_temp.Path());
    EXPECT_EQ(loaded.GetInt("count"), 4);
    EXPECT_TRUE(loaded.HasKey("name"));
}

TEST_F(SettingsFile, InstanceIsTheInstalledSettings) {
    auto owned = std::make_unique<Settings>(_temp.Path());
    // Taken before the move, which leaves owned empty. Install then has the ownership, so raw must
    // not be used after Install(nullptr).
    Settings* raw = owned.get();
    Settings::Install(std::move(owned));
    EXPECT_EQ(&Settings::Instance(), raw);
    Settings::Instance().SetInt("x", 1);
    EXPECT_EQ(raw->GetInt("x"), 1);
    Settings::Install(nullptr);
}

TEST_F(SettingsFile, UnsavedChangesAreKnownUntilASaveSucceeds) {
    Settings settings(_temp.Path());
    EXPECT_FALSE(settings.HasUnsavedChanges());
    settings.SetInt("a", 1);
    EXPECT_TRUE(settings.HasUnsavedChanges());
    ASSERT_TRUE(settings.Save());
    EXPECT_FALSE(settings.HasUnsavedChanges());
    // Deleting a key that is not there must not count as a change, or an unneeded write would
    // follow.
    settings.DeleteKey("missing");  // nothing changed
    EXPECT_FALSE(settings.HasUnsavedChanges());
    settings.DeleteKey("a");
    EXPECT_TRUE(settings.HasUnsavedChanges());
    ASSERT_TRUE(settings.Save());
    settings.SetFloat("bad", std::numeric_limits<float>::quiet_NaN());  // refused: no change
    EXPECT_FALSE(settings.HasUnsavedChanges());
}

TEST_F(SettingsFile, ManyKeysSaveAndLoadInOrder) {
    {
        Settings settings(_temp.Path());
        // Starting at 100000 gives every key six digits, so text order equals number order; with
        // plain numbers "k10" would sort before "k2". The last one is 100000 + 19999, "k119999".
        for (int i = 0; i < 20000; ++i) settings.SetInt("k" + std::to_string(100000 + i), i);
        ASSERT_TRUE(settings.Save());
    }
    Settings loaded(_temp.Path());
    ASSERT_EQ(loaded.Count(), 20000U);
    EXPECT_EQ(loaded.GetInt("k119999"), 19999);
    const auto keys = loaded.Keys();
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(loaded.Dump().begin().key(), "k100000");
}
