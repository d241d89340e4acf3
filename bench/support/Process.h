#pragma once
// Runs a program (the game binary, a yardstick of bench/yardsticks) as a child
// process and watches the lines it writes to stderr as they come, so that a
// benchmark can time the child to a line ("first frame presented") or read its
// memory when it says it is somewhere. The child's stdout is thrown away.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

// Called for each stderr line with the child's pid; return false to stop
// watching (the child is then killed). Returns the child's exit status, or -1
// when it could not start or was stopped.
int runWatching(const std::vector<std::string>& argv,
                const std::function<bool(const std::string& line, pid_t child)>& onLine);

// The resident memory of a process now (VmRSS), in KiB; -1 when unknown.
long residentKiB(pid_t pid);

// The folder of the benchmark binaries (build/<tree>/bench/).
std::string benchFolder();

}  // namespace bench
