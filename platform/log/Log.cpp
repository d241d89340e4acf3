#include "platform/log/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    std::size_t maxBytes = kMaxLogFileBytes;
    std::size_t bytes = 0;  // in the current file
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

// Opens the file for appending and learns how much it holds already.
bool openFile(LogState& s) {
    s.file = std::fopen(s.path.c_str(), "a");
    if (!s.file) return false;
    const long at = std::ftell(s.file);
    s.bytes = at > 0 ? static_cast<std::size_t>(at) : 0;
    return true;
}

// The current file becomes the previous one (replacing an older previous) and
// a new, empty file starts. When the rename fails the current file is emptied
// instead, so the log stays bounded either way.
void rotate(LogState& s) {
    std::fclose(s.file);
    s.file = nullptr;
    const std::string previous = previousLogFile(s.path);
    if (std::rename(s.path.c_str(), previous.c_str()) != 0) {
        if (std::FILE* emptied = std::fopen(s.path.c_str(), "w")) std::fclose(emptied);
    }
    if (!openFile(s) && s.toStderr) writeLine(stderr, "log: cannot start a new log file " + s.path);
}

void writeToFile(LogState& s, std::string_view line) {
    // A line longer than a whole file is cut to fit one.
    if (s.maxBytes > 1 && line.size() + 1 > s.maxBytes) line = line.substr(0, s.maxBytes - 1);
    if (s.bytes > 0 && s.bytes + line.size() + 1 > s.maxBytes) {
        rotate(s);
        if (!s.file) return;
    }
    writeLine(s.file, line);
    s.bytes += line.size() + 1;
}

}  // namespace

void log(std::string_view line) {
    LogState& s = state();
    std::function<void(std::string_view)> sink;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr) writeLine(stderr, line);
        if (s.file) writeToFile(s, line);
        sink = s.sink;
    }
    // Outside the lock so that a sink may log or take its own locks.
    if (sink) sink(line);
}

bool setLogFile(const std::string& path, std::size_t maxBytes) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.path = path;
    s.maxBytes = maxBytes;
    if (path.empty()) return true;
    if (!openFile(s)) return false;
    // A file left full by an earlier run starts this run's log afresh.
    if (s.bytes >= s.maxBytes) rotate(s);
    return s.file != nullptr;
}

std::string previousLogFile(const std::string& path) {
    return path + ".1";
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
