/*
 * Spawns a child with its stderr on a pipe, hands each line to a callback as it arrives, and reaps
 * the child before returning. The callback runs while the child is still unreaped, so its pid
 * stays valid for residentKiB, which reads the kernel's status entry for that process.
 */
#include "bench/support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/files/Locations.h"

extern char** environ;

namespace bench {

int runWatching(const std::vector<std::string>& argv,
                const std::function<bool(const std::string& line, pid_t child)>& onLine) {
    int fds[2];
    if (argv.empty() || ::pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The path is used as given, without a PATH search. The argument pointers borrow from argv,
    // which outlives this call.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent also gives up its write end below; while it held one, getline would never reach
    // end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return -1;
    }
    FILE* in = ::fdopen(fds[0], "r");
    bool stopped = false;
    char* line = nullptr;
    std::size_t size = 0;
    while (in && ::getline(&line, &size, in) >= 0) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (!onLine(text, pid)) {
            stopped = true;
            ::kill(pid, SIGKILL);
            break;
        }
    }
    std::free(line);
    if (in) std::fclose(in);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (stopped) return -1;
    // A child ended by a signal has no exit status, so it gives -1 too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long residentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    // For "VmRSS:   5120 kB", stol skips the blanks and stops at the unit, giving 5120.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

std::string benchFolder() {
    return platform::executableFolder();
}

}  // namespace bench
