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
    _write = std::async(std::launch::async, [path = std::move(path), width, height, rgba = std::move(rgba)] {
        if (BeforeWrite) BeforeWrite();
        return Write(path, width, height, rgba);
    });
    return true;
}

std::optional<bool> PictureWriter::Collect() {
    if (!_write.valid() || _write.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    return _write.get();
}

void PictureWriter::Wait() const {
    if (_write.valid()) _write.wait();
}

bool PictureWriter::Write(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
    const std::string png = engine::PngCodec::Encode(width, height, rgba);
    if (png.empty()) return false;
    if (!engine::Files::MakeFolder(path.parent_path())) return false;
    // The earlier picture stays until the rename; the folder is not synced as well, so a
    // power cut right after may still show the earlier picture (whole) at the next start.
    return engine::Files::AtomicWrite(path, png, engine::Files::Sync::FileOnly);
}
