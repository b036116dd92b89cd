/*
 * Start passes an encoding job to the shared background writer and keeps the future it gets back;
 * Collect polls that future and Wait blocks on it without taking the result. The future's validity
 * is the only busy flag.
 */
#include "painting/PictureWriter.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "engine/render/PngCodec.h"
#include "engine/store/Files.h"

bool PictureWriter::Start(std::filesystem::path path, int width, int height, std::vector<uint8_t> rgba) {
    if (Busy()) {
        spdlog::error("PictureWriter: {} is not written: a picture is still being written", path.string());
        return false;
    }
    // The job can outlive this call, so it owns the pixels and its own copy of BeforeWrite. The
    // path is copied because Write needs it too. An empty encoding or a folder that cannot be made
    // yields no bytes.
    auto encode = [path, width, height, rgba = std::move(rgba), before = BeforeWrite]() -> std::optional<std::string> {
        if (before) before();
        std::string png = engine::PngCodec::Encode(width, height, rgba);
        if (png.empty() || !engine::Files::MakeFolder(path.parent_path())) return std::nullopt;
        return png;
    };
    // The folder is not synced as well: a power cut right after may still show the earlier
    // picture (whole) at the next start.
    _write = engine::BackgroundWriter::Shared().Write(path, std::move(encode), engine::Files::Sync::FileOnly);
    return true;
}

std::optional<bool> PictureWriter::Collect() {
    // Validity is tested first, as waiting on an empty future is undefined; the zero timeout makes
    // this a poll.
    if (!_write.valid() || _write.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    const bool written = _write.get();
    // Dropping the handle makes Busy false, which lets the next Start through.
    _write = {};
    return written;
}

void PictureWriter::Wait() const {
    if (_write.valid()) _write.wait();
}
