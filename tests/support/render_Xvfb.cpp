#include "tests/support/render_Xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace testsupport {

namespace {

void useOffscreen(const char* why) {
    std::fprintf(stderr, "Xvfb: %s; using the offscreen video driver\n", why);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}  // namespace

void XvfbEnvironment::SetUp() {
    int fds[2];
    if (pipe(fds) != 0) return useOffscreen("no pipe");
    // Only the read end closes on exec: the server must inherit the write end, whose number it
    // gets after -displayfd.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",  "0",
                          "1280x720x24", "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Quiet: the server's chatter on stderr would bury test output.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, a server that exits early causes an end of file below instead of a
    // full wait.
    close(fds[1]);
    if (rc != 0) {
        pid_ = -1;
        close(fds[0]);
        return useOffscreen("cannot start Xvfb");
    }
    // The server writes its display number and a newline once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The limit of 20 s applies to each wait, not to the whole number. The bytes '9', '9' and a
    // newline make DISPLAY ":99".
    while (poll(&p, 1, 20000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        TearDown();
        return useOffscreen("no display number");
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

void XvfbEnvironment::TearDown() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // A server still starting up (the tests may end before it is fully up, and
    // a loaded machine makes that slow) can sit on SIGTERM: give it a few
    // seconds, then make sure it goes, so the test binary never hangs at exit.
    int status = 0;
    for (int tries = 0; tries < 50; ++tries) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        usleep(100 * 1000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace testsupport
