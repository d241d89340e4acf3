#pragma once
// The plain-text log: one line per message, to stderr and, once a file is set,
// to that file too. Safe to call from any thread.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

void log(std::string_view line);

// The largest a log file grows, in bytes (1 MiB).
inline constexpr std::size_t kMaxLogFileBytes = std::size_t{1} << 20;

// Also append every line to this file (created when missing). An empty path
// stops writing to a file. False when the file cannot be opened.
//
// The file stays below maxBytes: a line that would take it past the limit
// first turns it into the previous file (previousLogFile(path), replacing the
// one before) and starts an empty one, so the log takes at most twice maxBytes
// on disk however long the game runs. A file already full when set is turned
// over at once.
bool setLogFile(const std::string& path, std::size_t maxBytes = kMaxLogFileBytes);

// Where the log file's previous contents go: path + ".1".
std::string previousLogFile(const std::string& path);

// Tests can watch the log: the sink sees every line after it is written.
// Pass an empty function to remove it.
void setLogSink(std::function<void(std::string_view)> sink);

// Text from outside (an address, a server's answer) made safe for one log
// line: control characters become '?', and it is cut at 300 characters.
std::string printableForLog(std::string_view text);

// Silences stderr (the file and the sink still get every line); for benchmarks.
void setLogToStderr(bool enabled);

}  // namespace platform
