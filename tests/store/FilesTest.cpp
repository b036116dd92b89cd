/*
 * Runs the file operations on real temp folders and provokes real failures: a size limit, a folder
 * in the way, missing permissions. Two promises recur: a failed write leaves what was there
 * before, and no temporary stays behind, which counting the folder's entries shows. Starting files
 * are put in place with WriteRaw, so the setup does not lean on AtomicWrite.
 */
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "engine/store/Files.h"
#include "support/RawFile.h"

namespace fs = std::filesystem;
using engine::Files;

namespace {

// Counts direct children only, a subfolder as one. A stray temporary beside the target therefore
// raises the count.
int CountEntries(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

} // namespace

TEST(Files, AtomicWriteReplacesTheWholeFileAndLeavesNoTemp) {
    TempFolder temp;
    const fs::path file = temp.Path() / "room.json";
    // Longer than the new text on purpose: overwriting in place without truncating would leave a
    // tail of the old bytes.
    WriteRaw(file, "old content that is longer than the new one");

    ASSERT_TRUE(Files::AtomicWrite(file, "new"));
    EXPECT_EQ(Files::ReadFile(file), "new");
    EXPECT_EQ(CountEntries(temp.Path()), 1);
}

TEST(Files, FailedWriteKeepsTheOldFileAndRemovesTheTemp) {
    TempFolder temp;
    const fs::path file = temp.Path() / "settings.json";
    WriteRaw(file, "{\"old\":1}");
    {
        // Set only after the old file is written and lifted at the end of the scope, so just the
        // 4096-byte write meets it.
        FileSizeLimit limit(8);
        EXPECT_FALSE(Files::AtomicWrite(file, std::string(4096, 'x')));
    }
    EXPECT_EQ(Files::ReadFile(file), "{\"old\":1}");
    EXPECT_EQ(CountEntries(temp.Path()), 1);
}

TEST(Files, FailedRenameKeepsWhatIsThereAndRemovesTheTemp) {
    TempFolder temp;
    // A non-empty folder under the target name: the rename over it fails.
    const fs::path target = temp.Path() / "picture.png";
    fs::create_directory(target);
    WriteRaw(target / "inside", "keep");

    EXPECT_FALSE(Files::AtomicWrite(target, "bytes"));
    EXPECT_EQ(Files::ReadFile(target / "inside"), "keep");
    // The one entry is the target folder itself.
    EXPECT_EQ(CountEntries(temp.Path()), 1);
}

TEST(Files, WriteIntoReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root ignores folder permissions; the size-limit test covers the failure path";
    }
    TempFolder temp;
    const fs::path file = temp.Path() / "settings.json";
    WriteRaw(file, "old");
    // Without write permission no entry can be added or renamed here, but the old file can still
    // be reached.
    fs::permissions(temp.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(Files::AtomicWrite(file, "new"));
    // Given back before the checks so that the temp folder can be cleaned up.
    fs::permissions(temp.Path(), fs::perms::owner_all);
    EXPECT_EQ(Files::ReadFile(file), "old");
}

TEST(Files, WriteIntoMissingFolderFails) {
    TempFolder temp;
    // AtomicWrite does not make missing parent folders; MakeFolder is there for that.
    EXPECT_FALSE(Files::AtomicWrite(temp.Path() / "no" / "such" / "file", "x"));
}

TEST(Files, ReadFileOfMissingOrFolderIsNothing) {
    TempFolder temp;
    EXPECT_FALSE(Files::ReadFile(temp.Path() / "missing").has_value());
    EXPECT_FALSE(Files::ReadFile(temp.Path()).has_value());
    WriteRaw(temp.Path() / "empty", "");
    // An empty file is a value, the empty string, and must not be mistaken for a file that could
    // not be read.
    EXPECT_EQ(Files::ReadFile(temp.Path() / "empty"), "");
}

TEST(Files, MakeFolderIsRecursiveAndFailsOverAFile) {
    TempFolder temp;
    EXPECT_TRUE(Files::MakeFolder(temp.Path() / "a" / "b" / "c"));
    EXPECT_TRUE(fs::is_directory(temp.Path() / "a" / "b" / "c"));
    // A folder that already exists counts as success, so callers need not check first.
    EXPECT_TRUE(Files::MakeFolder(temp.Path() / "a"));
    WriteRaw(temp.Path() / "file", "x");
    EXPECT_FALSE(Files::MakeFolder(temp.Path() / "file" / "sub"));
}

TEST(Files, MoveAsideKeepsTheBytesAndReplacesAnOlderCorruptFile) {
    TempFolder temp;
    const fs::path file = temp.Path() / "Room01.json";
    // The name is already taken, so MoveAside has to replace it: just one corrupt copy is kept per
    // file, the newest.
    WriteRaw(file.string() + ".corrupt", "older");
    WriteRaw(file, "newer broken");

    ASSERT_TRUE(Files::MoveAside(file));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_EQ(Files::ReadFile(file.string() + ".corrupt"), "newer broken");
    EXPECT_FALSE(Files::MoveAside(temp.Path() / "missing"));
}

TEST(Files, FreeSpaceIsPositiveForAFolderAndZeroWhenUnknown) {
    TempFolder temp;
    EXPECT_GT(Files::FreeSpace(temp.Path()), 0U);
    // Zero stands for "could not be found out", so a caller cannot tell it from a full disk by the
    // number alone.
    EXPECT_EQ(Files::FreeSpace(temp.Path() / "missing"), 0U);
}

TEST(Files, RemoveStaleTempsOnlyTouchesTheFilesTemps) {
    TempFolder temp;
    const fs::path file = temp.Path() / "settings.json";
    WriteRaw(file, "keep");
    WriteRaw(temp.Path() / "settings.json.tmp-abc123", "left by a crash");
    // Has a valid temporary's suffix but another file's name, so it shows that the match covers
    // the full file name.
    WriteRaw(temp.Path() / "Room01.json.tmp-abc123", "someone else's");
    WriteRaw(temp.Path() / "settings.json.corrupt", "keep too");

    // The result is the number removed: one of the four files here.
    EXPECT_EQ(Files::RemoveStaleTemps(file), 1);
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_TRUE(Files::Exists(temp.Path() / "Room01.json.tmp-abc123"));
    EXPECT_TRUE(Files::Exists(temp.Path() / "settings.json.corrupt"));
}

TEST(Files, ReadErrorIsNothingNotACrash) {
    // Opens as a regular file, then every read fails (EIO at offset 0).
    EXPECT_FALSE(engine::Files::ReadFile("/proc/self/mem").has_value());
}

TEST(Files, ReadRefusesWhatIsLargerThanItsCapOrNotAFile) {
    TempFolder temp;
    const fs::path file = temp.Path() / "Room00.json";
    WriteRaw(file, std::string(1000, '['));
    std::string why;
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and are refused at 999.
    EXPECT_EQ(Files::ReadFile(file, 1000, &why), std::string(1000, '['));
    EXPECT_FALSE(Files::ReadFile(file, 999, &why).has_value());
    EXPECT_NE(why.find("larger than 999"), std::string::npos) << why;
    EXPECT_FALSE(Files::ReadFile(temp.Path(), 1000, &why).has_value());
    EXPECT_EQ(why, "it is not a regular file");
    // A file that says it is empty but never ends: the cap stops the read.
    EXPECT_FALSE(Files::ReadFile("/proc/self/maps", 16, &why).has_value());
}

TEST(Files, LeftoverTempsOfEveryFileGoFoldersTooAndNothingElse) {
    TempFolder temp;
    // All seven must survive. "notes.tmp-x" and "Room01.json.tmp-abc12" come close to a
    // temporary's name, but their suffixes have one and five characters instead of six.
    for (const char* name : {"Room00.json", "Room07.json", "Room012.json.corrupt", "settings.json", "notes.tmp-x",
                             "Room01.json.tmp-abc12", "playhouse.log"})
        WriteRaw(temp.Path() / name, "keep");
    WriteRaw(temp.Path() / "Room00.json.tmp-abc123", "left by a crash");
    WriteRaw(temp.Path() / "settings.json.tmp-Zz9_01", "left by a crash");
    // Not empty, so a plain remove would fail; it has to go with its contents.
    fs::create_directories(temp.Path() / "Room03.json.tmp-q1w2e3" / "inside");
    WriteRaw(temp.Path() / "Room03.json.tmp-q1w2e3" / "inside" / "x", "a folder by a temporary's name");

    // Ten entries went in, seven to keep and three temporaries, so three removed leaves seven.
    EXPECT_EQ(Files::RemoveStaleTempsIn(temp.Path()), 3);
    EXPECT_EQ(CountEntries(temp.Path()), 7);
    EXPECT_FALSE(Files::Exists(temp.Path() / "Room03.json.tmp-q1w2e3"));
    EXPECT_TRUE(Files::Exists(temp.Path() / "Room01.json.tmp-abc12"));  // not mkstemp's six characters

    // The single-file variant must clear folders with contents as well.
    fs::create_directories(temp.Path() / "settings.json.tmp-AAAAAA" / "sub");
    EXPECT_EQ(Files::RemoveStaleTemps(temp.Path() / "settings.json"), 1);
    EXPECT_FALSE(Files::Exists(temp.Path() / "settings.json.tmp-AAAAAA"));
}
