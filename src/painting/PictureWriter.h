#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/store/BackgroundWriter.h"

// Encodes a painting as PNG and writes it on the game's background writer, so the frames go
// on while the disk works. The write keeps the discipline of every save of ours: a temporary
// file beside the picture, flushed to disk (one fsync), then renamed over it in one step.
// Until the rename the earlier picture is whole; a crash at any point leaves the earlier
// picture or the new one, never a torn file (a temporary file left behind is swept at start).
// One write at a time; destroying the writer waits for the write under way, so quitting in
// the middle of a save still leaves the picture complete on disk.
class PictureWriter {
public:
    PictureWriter() = default;
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;
    ~PictureWriter() { Wait(); }

    // Starts writing `rgba` (width x height) to `path`; false, with nothing started, while a
    // write is under way or not collected.
    bool Start(std::filesystem::path path, int width, int height, std::vector<uint8_t> rgba);
    // A write was started and its result not collected yet.
    bool Busy() const { return _write.valid(); }
    // The result once the write is over (whether the picture is on disk), then forgotten;
    // nothing while it runs or when none was started.
    std::optional<bool> Collect();
    void Wait() const;

    // Tests: runs on the worker thread before the picture is encoded and written (the one
    // set when the write starts).
    static inline std::function<void()> BeforeWrite;

private:
    engine::BackgroundWriter::Result _write;
};
