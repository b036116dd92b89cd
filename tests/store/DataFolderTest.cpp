/*
 * Checks the order in which the data folder is chosen: a given path, then an absolute
 * XDG_DATA_HOME, then .local/share under HOME. Resolving also creates the folder, and yields
 * nothing when that fails. EnvVar points the environment into a temp folder and restores it when
 * its scope ends.
 */
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "engine/store/DataFolder.h"

namespace fs = std::filesystem;
using engine::DataFolder;

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before the change below, since setenv may invalidate the pointer getenv
            // returned.
            _old = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    // Kept as a pointer, so the name must outlive the object; the tests pass literals.
    const char* _name;
    // Empty means the variable was unset, which is restored differently from one set to "".
    std::optional<std::string> _old;
};

} // namespace

TEST(DataFolder, OverrideWinsAndIsCreated) {
    TempFolder temp;
    EnvVar xdg("XDG_DATA_HOME", (temp.Path() / "xdg").c_str());
    const auto folder = DataFolder::Resolve(temp.Path() / "given" / "dir");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, temp.Path() / "given" / "dir");
    EXPECT_TRUE(fs::is_directory(*folder));
}

TEST(DataFolder, XdgDataHomeThenHome) {
    TempFolder temp;
    EnvVar home("HOME", (temp.Path() / "home").c_str());
    {
        EnvVar xdg("XDG_DATA_HOME", (temp.Path() / "xdg").c_str());
        EXPECT_EQ(DataFolder::Resolve(), temp.Path() / "xdg" / "playhouse-castles");
    }
    const fs::path fromHome = temp.Path() / "home" / ".local" / "share" / "playhouse-castles";
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataFolder::Resolve(), fromHome);
    }
    {
        // A relative path is passed over, as if the variable were unset.
        EnvVar xdg("XDG_DATA_HOME", "relative/path");
        EXPECT_EQ(DataFolder::Resolve(), fromHome);
    }
    EXPECT_TRUE(fs::is_directory(fromHome));
}

TEST(DataFolder, NothingWhenTheFolderCannotBeMade) {
    TempFolder temp;
    const fs::path file = temp.Path() / "a-file";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // The parent is a regular file, so no folder can be made below it, even by root.
    EXPECT_FALSE(DataFolder::Resolve(file / "sub").has_value());
}

TEST(DataFolder, CurrentIsWhatWasSet) {
    TempFolder temp;
    DataFolder::SetCurrent(temp.Path());
    EXPECT_TRUE(DataFolder::HasCurrent());
    EXPECT_EQ(DataFolder::Current(), temp.Path());
}
