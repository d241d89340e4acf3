#pragma once
// The plain-text log: one line per message, to stderr and, once a file is set,
// to that file too. Safe to call from any thread.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

void log(std::string_view line);

// Also append every line to this file (created when missing). An empty path
// stops writing to a file. False when the file cannot be opened.
bool setLogFile(const std::string& path);

// Tests can watch the log: the sink sees every line after it is written.
// Pass an empty function to remove it.
void setLogSink(std::function<void(std::string_view)> sink);

// Text from outside (an address, a server's answer) made safe for one log
// line: control characters become '?', and it is cut at 300 characters.
std::string printableForLog(std::string_view text);

// Silences stderr (the file and the sink still get every line); for benchmarks.
void setLogToStderr(bool enabled);

}  // namespace platform
