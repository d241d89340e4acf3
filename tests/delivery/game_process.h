#pragma once
// The game binary of the build as a child process, for tests that must kill
// it or run it against a real server; its output goes to /dev/null (tests read
// the --log file).
#include <sys/types.h>

#include <string>
#include <vector>

namespace deliverytest {

class GameProcess {
  public:
    explicit GameProcess(const std::vector<std::string>& args);
    ~GameProcess();  // kills it if still running
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Sends SIGKILL and reaps it.
    void kill();
    // Waits up to `seconds` for it to exit; its status, or -1 (then it is killed).
    int wait(double seconds);

  private:
    pid_t pid_ = -1;
};

// The whole text of a file, empty when it cannot be read.
std::string readText(const std::string& path);
// Waits until the file contains `fragment`, up to `seconds`.
bool waitForText(const std::string& path, const std::string& fragment, double seconds);

}  // namespace deliverytest
