#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/BackgroundWriter.h"
#include "engine/store/Files.h"
#include "support/FileSizeLimit.h"
#include "support/RawFile.h"
#include "support/TempFolder.h"
#include "support/WriterGate.h"

namespace fs = std::filesystem;
using engine::BackgroundWriter;
using engine::Files;

namespace {

bool AnyTempIn(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (Files::IsTempName(entry.path().filename().string())) return true;
    return false;
}

// Writes `bytes` and notes that this snapshot was made (on the worker).
BackgroundWriter::Producer Noted(std::string bytes, std::vector<std::string>& made, std::mutex& m) {
    return [bytes, &made, &m]() -> std::optional<std::string> {
        std::lock_guard lock(m);
        made.push_back(bytes);
        return bytes;
    };
}

} // namespace

// A save handed over while the file's earlier save is on its way to disk waits behind it
// (never overtaken by it), and of several saves waiting the latest replaces the others: the
// older snapshots are never made nor written, and their callers hear the latest one's result.
TEST(BackgroundWriter, TheLatestSnapshotWinsAndNothingIsWrittenOutOfOrder) {
    TempFolder temp;
    const fs::path file = temp.Path() / "Room02.json";
    std::vector<std::string> made;
    std::mutex m;
    WriterGate gate;
    BackgroundWriter writer;
    const auto first = writer.Write(file, gate.Holding("first"));
    gate.WaitInside();
    const auto second = writer.Write(file, Noted("second", made, m));
    const auto third = writer.Write(temp.Path() / "../" / temp.Path().filename() / "Room02.json",
                                    Noted("third", made, m));  // the same file by another name
    EXPECT_TRUE(writer.Pending(file));
    gate.Open();
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
    EXPECT_TRUE(third.get());
    writer.Flush();
    EXPECT_FALSE(writer.Pending(file));
    EXPECT_EQ(made, std::vector<std::string>{"third"});
    EXPECT_EQ(Files::ReadFile(file), "third");
    EXPECT_FALSE(AnyTempIn(temp.Path()));
}

// A write that fails is reported as failed, never as written, and the earlier file stays
// whole with nothing left beside it.
TEST(BackgroundWriter, AFailedWriteIsReportedAndLeavesTheEarlierFileWhole) {
    struct Case {
        const char* what;
        std::function<BackgroundWriter::Result(BackgroundWriter&, const fs::path&)> write;
    };
    const std::vector<Case> cases = {
        {"the disk takes no more bytes",
         [](BackgroundWriter& w, const fs::path& file) {
             FileSizeLimit limit(8);
             auto result = w.Write(file, std::string(4096, 'x'));
             result.wait();
             return result;
         }},
        {"nothing was made to write",
         [](BackgroundWriter& w, const fs::path& file) {
             return w.Write(file, BackgroundWriter::Producer([] { return std::optional<std::string>(); }));
         }},
        {"making the bytes threw",
         [](BackgroundWriter& w, const fs::path& file) {
             return w.Write(file, BackgroundWriter::Producer([]() -> std::optional<std::string> {
                                throw std::runtime_error("out of memory");
                            }));
         }},
    };
    BackgroundWriter writer;
    for (const Case& c : cases) {
        TempFolder temp;
        const fs::path file = temp.Path() / "Room00.json";
        WriteRaw(file, "{\"earlier\":1}");
        EXPECT_FALSE(c.write(writer, file).get()) << c.what;
        EXPECT_EQ(Files::ReadFile(file), "{\"earlier\":1}") << c.what;
        EXPECT_FALSE(AnyTempIn(temp.Path())) << c.what;
    }
    // The writer goes on with the next save.
    TempFolder temp;
    EXPECT_TRUE(writer.Write(temp.Path() / "Room00.json", std::string("next")).get());
}

// Quitting destroys the writer: it finishes every write handed over, the one under way and
// those still waiting, before it goes.
TEST(BackgroundWriter, GoingAwayFinishesEveryWriteHandedOver) {
    TempFolder temp;
    WriterGate gate;
    std::thread opener;
    {
        BackgroundWriter writer;
        writer.Write(temp.Path() / "picture.png", gate.Holding("picture"));
        gate.WaitInside();
        for (int i = 0; i < 3; ++i) writer.Write(temp.Path() / ("Room0" + std::to_string(i) + ".json"), "room " + std::to_string(i));
        opener = gate.OpenSoon();  // opens while the writer waits in going away
    }
    opener.join();
    EXPECT_EQ(Files::ReadFile(temp.Path() / "picture.png"), "picture");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Files::ReadFile(temp.Path() / ("Room0" + std::to_string(i) + ".json")), "room " + std::to_string(i));
    EXPECT_FALSE(AnyTempIn(temp.Path()));
}

// Whatever the game does with a file while the shared writer still has a save of it, it
// sees that save: reads wait for it and a direct write lands after it.
TEST(BackgroundWriter, FileOperationsWaitForTheSharedWritersSaveOfTheirFile) {
    struct Case {
        const char* what;
        bool existedBefore;
        std::function<void(const fs::path&)> act;  // runs while the save is held
        std::string expected;                      // the file afterwards
    };
    const std::vector<Case> cases = {
        {"reading it", true, [](const fs::path& f) { EXPECT_EQ(Files::ReadFile(f), "saved"); }, "saved"},
        {"asking whether it exists", false, [](const fs::path& f) { EXPECT_TRUE(Files::Exists(f)); }, "saved"},
        {"writing it directly", true, [](const fs::path& f) { EXPECT_TRUE(Files::AtomicWrite(f, "direct")); }, "direct"},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        const fs::path file = temp.Path() / "Room01.json";
        if (c.existedBefore) WriteRaw(file, "earlier");
        WriterGate gate;
        const auto saved = BackgroundWriter::Shared().Write(file, gate.Holding("saved"));
        gate.WaitInside();
        std::thread opener = gate.OpenSoon();
        c.act(file);
        opener.join();
        EXPECT_TRUE(saved.get()) << c.what;
        EXPECT_EQ(Files::ReadFile(file), c.expected) << c.what;
    }
}
