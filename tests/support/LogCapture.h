/*
 * Swaps spdlog's default logger for one that writes to an in-memory ring of 256 messages, so a
 * test can count formatted lines until the old logger is restored.
 */
#pragma once
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>

// Collects every log line (debug and up) while alive, then puts the previous logger back.
class LogCapture {
public:
    LogCapture()
        : _previous(spdlog::default_logger()),
          _sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
        auto logger = std::make_shared<spdlog::logger>("capture", _sink);
        // A new spdlog logger starts at info level, so debug lines would be dropped without this.
        logger->set_level(spdlog::level::debug);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines containing `text`.
    int Count(const std::string& text) const {
        // Counts lines, not occurrences: a line holding the text twice adds one.
        int n = 0;
        for (const auto& line : _sink->last_formatted())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

private:
    std::shared_ptr<spdlog::logger> _previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> _sink;
};
