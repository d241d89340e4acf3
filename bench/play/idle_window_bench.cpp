// Idle cost in a real window: the share of a core the game process uses while
// nobody touches it, against the bare window of bench/yardsticks (an SDL window
// with an OpenGL ES 2 context presenting 60 frames a second), both on the same
// X server. Each figure is CPU seconds per wall second over a span after the
// scene has settled, so start-up does not count. Without DISPLAY the
// benchmark starts a private Xvfb.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Figures.h"
#include "platform/files/Locations.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSettleSeconds = 5;   // past the opening fade and the level's title
constexpr double kMeasureSeconds = 4;  // the span whose CPU time is taken

// The X display the processes open their windows on: DISPLAY, or a private
// Xvfb started once for the whole run and stopped at exit.
class Display {
  public:
    static const std::string& name() {
        static Display display;
        return display.name_;
    }
    ~Display() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

  private:
    Display() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            name_ = d;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ = fork();
        if (server_ == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number once it accepts clients.
        char buf[16] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        std::string number = n > 0 ? std::string(buf) : std::string();
        while (!number.empty() && number.back() == '\n') number.pop_back();
        if (!number.empty()) name_ = ":" + number;
    }

    std::string name_;
    pid_t server_ = -1;
};

// User plus system CPU seconds of a live process, all its threads included.
std::optional<double> cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    // After the name: state, then fields 4 to 13, then utime (14) and stime (15).
    std::istringstream rest(stat.substr(close + 2));
    std::vector<std::string> fields;
    for (std::string f; rest >> f && fields.size() < 13;) fields.push_back(f);
    if (fields.size() < 13) return std::nullopt;
    const double ticks = std::stod(fields[11]) + std::stod(fields[12]);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

pid_t start(const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", Display::name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// The share of a core the command uses between kSettleSeconds and
// kSettleSeconds + kMeasureSeconds after its start; empty when it died.
std::optional<double> idleShare(const std::vector<std::string>& argv) {
    using Clock = std::chrono::steady_clock;
    const pid_t pid = start(argv);
    if (pid <= 0) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    const auto cpu0 = cpuSeconds(pid);
    const auto wall0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
    const auto cpu1 = cpuSeconds(pid);
    const auto wall1 = Clock::now();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!cpu0 || !cpu1) return std::nullopt;
    return (*cpu1 - *cpu0) / std::chrono::duration<double>(wall1 - wall0).count();
}

std::string game() {
    return platform::executableFolder() + "../hidden_objects";
}

// A private storage folder in which the first start is over: the first levels
// are copied out of the package, and the settings panel that the very first
// start opens by itself has been closed once.
const std::string& settledDataDir() {
    static const std::string dir = [] {
        const fs::path d = fs::temp_directory_path() / "ho-bench-idle-menu";
        fs::remove_all(d);
        fs::create_directories(d);
        const fs::path script = d / "close-settings.txt";
        std::ofstream(script) << "wait 2\ntap btn_close\nwait 1\nquit\n";
        const pid_t pid = start({game(), "--data-dir", (d / "data").string(), "--window",
                                 "1280x720", "--script", script.string()});
        int status = 0;
        if (pid > 0) waitpid(pid, &status, 0);
        return (d / "data").string();
    }();
    return dir;
}

void measure(benchmark::State& state, const std::vector<std::string>& argv) {
    if (Display::name().empty()) return state.SkipWithError("no X display and no Xvfb");
    for (auto _ : state) {
        const auto share = idleShare(argv);
        if (!share) return state.SkipWithError("the process ended early");
        state.SetIterationTime(*share);
    }
}

void BM_IdleBareWindow(benchmark::State& state) {
    measure(state, {platform::executableFolder() + "bare_window", "--seconds", "60"});
}
BENCHMARK(BM_IdleBareWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_IdleLevelWindow(benchmark::State& state) {
    // Level 1 as the first start left it in private storage.
    measure(state, {game(), "--data-dir", settledDataDir(), "--window", "1280x720", "--level", "1",
                    "--seconds", "60"});
}
BENCHMARK(BM_IdleLevelWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_IdleStartMenuWindow(benchmark::State& state) {
    measure(state,
            {game(), "--data-dir", settledDataDir(), "--window", "1280x720", "--seconds", "60"});
}
BENCHMARK(BM_IdleStartMenuWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

HO_BENCH_RATIO("play.idle_level_window_over_bare_window",
               "BM_IdleLevelWindow/iterations:3/manual_time",
               "BM_IdleBareWindow/iterations:3/manual_time");
HO_BENCH_RATIO("play.idle_start_menu_window_over_bare_window",
               "BM_IdleStartMenuWindow/iterations:3/manual_time",
               "BM_IdleBareWindow/iterations:3/manual_time");
