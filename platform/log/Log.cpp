/*
 * Sends each message to stderr, an optional file and an optional sink, all kept in one state
 * behind a mutex. The setters change a destination under the same lock, so no line is written to a
 * file while it is being closed.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::function<void(std::string_view)> sink;
    bool toStderr = true;
};

// Built on first use, so logging also works from the constructors of other static objects.
LogState& state() {
    static LogState s;
    return s;
}

void writeLine(std::FILE* f, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fflush(f);
}

}  // namespace

void log(std::string_view line) {
    LogState& s = state();
    std::function<void(std::string_view)> sink;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr) writeLine(stderr, line);
        if (s.file) writeLine(s.file, line);
        // The copy stays callable if another thread replaces the sink before the call below.
        sink = s.sink;
    }
    // Outside the lock so that a sink may log or take its own locks.
    if (sink) sink(line);
}

bool setLogFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so a failed open leaves no log file at all.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void setLogSink(std::function<void(std::string_view)> sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

std::string printableForLog(std::string_view text) {
    std::string out(text.substr(0, 300));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    // True only after a cut: 301 characters become 300 and three dots, while 300 stay as they are.
    if (text.size() > out.size()) out += "...";
    return out;
}

void setLogToStderr(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

}  // namespace platform
