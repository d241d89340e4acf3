// The game binary in a window on a private X server with the real ad server
// beside it, driven by scripts as QA drives it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/image/Image.h"
#include "tests/support/app_run_game.h"
#include "tests/support/render_Xvfb.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Plays the built game from outside: a child process serves the adverts, a script taps through the
// screens, and the results are read back from the game's output, the server's log and the game's
// store. Each test works in its own temporary folder, which holds the settings, the script, the
// level archives and the data. The server has to be up first, because its port goes into the
// settings that the game reads at start. The X server is registered here as a global environment,
// so it is set up before the first test, and the framework owns and deletes the object.
[[maybe_unused]] const auto* xvfb =
    ::testing::AddGlobalTestEnvironment(new testsupport::XvfbEnvironment);

// `HO_BINARY_DIR` must be set in the environment, since both the ad server tool and the level
// archives are looked up below it.
fs::path binaryDir() {
    return std::getenv("HO_BINARY_DIR");
}

// The folder of one test, made fresh and removed with everything in it at
// the end of the test.
fs::path folder(const testsupport::TempFolder& temp) {
    // The `levels` folder has to exist before a run, because copying an archive does not create
    // missing folders.
    fs::create_directories(fs::path(temp.path()) / "data" / "levels");
    return temp.path();
}

// The development ad server as a child process on a free port.
class AdServerProcess {
  public:
    // Starts the server and returns once its port is known or about five seconds have passed. In
    // the second case `port()` stays at zero or below, which is why tests assert on it before
    // going on.
    AdServerProcess(const fs::path& dir, std::vector<std::string> args)
        : log_(dir / "adserver.log") {
        const fs::path portFile = dir / "adserver.port";
        fs::remove(portFile);  // a server before this one may have left its own
        // Port 0 lets the system choose a free one, so parallel runs do not collide. The server
        // writes its choice to the port file, the only way the parent learns it.
        std::vector<std::string> all{(binaryDir() / "tools" / "ho_adserver").string(),
                                     "--port",
                                     "0",
                                     "--port-file",
                                     portFile.string(),
                                     "--latency-ms",
                                     "50"};
        all.insert(all.end(), args.begin(), args.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            // The server's standard output becomes the log file that `lines` reads later.
            std::freopen(log_.c_str(), "w", stdout);
            // The pointers refer to the strings in `all`, which must stay unchanged until `execv`
            // replaces the process. The null added at the end marks where the arguments stop.
            std::vector<char*> argv;
            for (auto& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        // The file may be missing or still empty at first, in which case the port stays unset and
        // the loop tries again: 500 rounds of 10 ms.
        for (int i = 0; i < 500 && port_ <= 0; ++i) {
            std::ifstream in(portFile);
            in >> port_;
            if (port_ <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~AdServerProcess() {
        // A failed fork leaves -1, and signalling that would reach every process the user may
        // signal. The wait after the signal collects the child, so no zombie is left and the
        // server is gone before another starts.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Every line it logged: one per request.
    std::vector<std::string> lines() const {
        std::ifstream in(log_);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    int count(const std::string& part) const {
        int n = 0;
        // Adds one per matching line, however often the text occurs in it, so the result is a
        // number of requests.
        for (const auto& l : lines()) n += l.find(part) != std::string::npos;
        return n;
    }

  private:
    fs::path log_;
    pid_t pid_ = -1;
    int port_ = -1;
};

struct GameOutcome {
    testsupport::GameRun game;
    fs::path data;
    int count(const std::string& part) const {
        int n = 0;
        std::istringstream in(game.output);
        for (std::string l; std::getline(in, l);) n += l.find(part) != std::string::npos;
        return n;
    }
};

// Runs the game at a level (0: from the start menu) with the ad server's
// address and a script.
GameOutcome play(const fs::path& dir, const AdServerProcess& server, int level,
                 const std::string& script) {
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete on disk before the game starts.
        std::ofstream(dir / "settings.json")
            << R"({"adServerUrl": ")" << server.url() << R"(", "consentServerUrl": ")"
            << server.url() << R"("})";
        std::ofstream(dir / "script.txt") << script;
    }
    std::string args = "--data-dir " + (dir / "data").string() + " --settings " +
                       (dir / "settings.json").string() + " --script " +
                       (dir / "script.txt").string();
    // Puts the level's archive in place before the start, for example `6.zip` for level 6. At
    // level 0 nothing is copied and the game opens its start menu.
    if (level > 0) {
        const fs::path archive =
            binaryDir() / "levelserver" / "app-glimpa" / (std::to_string(level) + ".zip");
        fs::copy_file(archive, dir / "data" / "levels" / archive.filename(),
                      fs::copy_options::overwrite_existing);
        args += " --level " + std::to_string(level);
    }
    GameOutcome r;
    r.data = dir / "data";
    r.game = testsupport::runGameBinary(args);
    return r;
}

// An integer of the game's store, or -1 when absent.
int stored(const fs::path& data, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    // Opened read-only, so asking for a value cannot create a store. A missing file, table or key
    // leaves the result at -1.
    if (sqlite3_open_v2((data / "store.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
    }
    // Runs after a failed open too, since SQLite may hand out a handle even then. Closing a null
    // one does nothing.
    sqlite3_close(db);
    return value;
}

TEST(AdsEndToEnd, FirstStartInTheEeaAsksAndTheDeclineMakesRequestsNonPersonalised) {
    const testsupport::TempFolder temp("ho_ads_e2e_consent");
    const fs::path dir = folder(temp);
    // Without arguments the server treats the player as being in the EEA, which brings up the
    // consent dialog. The other tests that start a server turn this off.
    AdServerProcess server(dir, {});
    ASSERT_GT(server.port(), 0);
    const fs::path reopened = dir / "reopened.png";
    // The start menu opens its settings panel on a first start: closed before
    // the consent button beside it can be reached.
    GameOutcome r =
        play(dir, server, 0,
             "wait-for 20 ConsentDialog_close\n"
             "tap ConsentDialog_toggle_Ads\nwait 0.3\ntap ConsentDialog_close\n"
             "wait-gone 5 ConsentDialog\nwait 3\ntap btn_close\nwait-gone 10 background_black\n"
             "wait-for 10 btn_adsPersonalization\ntap btn_adsPersonalization\n"
             "wait-for 10 ConsentDialog_close\nwait 0.3\nscreenshot " +
                 reopened.string() + "\ntap ConsentDialog_close\nwait 0.5\nquit\n");
    ASSERT_EQ(r.game.status, 0) << r.game.output;
    EXPECT_EQ(r.count("GDPR status: 1"), 1);
    EXPECT_EQ(stored(r.data, "GDPR_Ads"), 1);
    EXPECT_EQ(stored(r.data, "GDPR_showed"), 1);
    // After the close every network is asked again, none of them for
    // personalised adverts.
    EXPECT_GE(server.count("network=primary kind=interstitial npa=1"), 1) << r.game.output;
    // Covers the whole run, so a personalised request sent before the answer was given would fail
    // the test as well.
    EXPECT_EQ(server.count("personalised=yes"), 0);
    EXPECT_GE(server.count("network=fallback kind=rewarded consent=0"), 1);
    EXPECT_GE(server.count("gdpr.consent=False"), 1);
    // Reopened from the menu, the toggle shows the declined answer: its left
    // end holds the white knob, not the green face of "on".
    std::ifstream in(reopened, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), {});
    auto shot = platform::decodeImage(png);
    ASSERT_TRUE(shot.has_value());
    // The point is given in the 1280 by 720 layout and scaled to the picture: at 640 pixels wide,
    // x is 640 * 870 / 1280 = 435. Multiplying first keeps the integer division exact enough.
    const std::uint8_t* p = shot->pixel(shot->width * 870 / 1280, shot->height * 278 / 720);
    // White has nearly equal red and green, while the green face has far more green than red. A
    // margin of 40 separates them without depending on exact colours.
    EXPECT_LT(int(p[1]) - int(p[0]), 40) << "r " << int(p[0]) << " g " << int(p[1]);
}

TEST(AdsEndToEnd, NoHintsLeftTheButtonOffersAVideoASkipGrantsNothingTheEndGrantsTwo) {
    const testsupport::TempFolder temp("ho_ads_e2e_hints");
    const fs::path dir = folder(temp);
    AdServerProcess server(dir, {"--eea", "false"});
    ASSERT_GT(server.port(), 0);
    // Shared by both rounds and ending when the countdown is visible, so the waits that follow are
    // measured from a running video.
    const std::string offer =
        "wait-gone 40 Canvas (2)\nwait-for 40 badge_video\ntap button_hint\nwait-for 5 "
        "button_watch\ntap button_watch\n"
        "wait-for 10 ad_countdown\n";
    // The first round closes after 2 s and then waits 4 s for a new video to load. The second
    // stays 16 s, past the end of the video, so closing earns the reward.
    GameOutcome r = play(dir, server, 6,
                         offer + "wait 2\ntap ad_close\nwait 4\n" +  // skipped
                             offer + "wait 16\ntap ad_close\nwait 1\nquit\n");
    ASSERT_EQ(r.game.status, 0) << r.game.output;
    EXPECT_EQ(r.count("RewardBasedVideoOpened"), 2) << r.game.output;
    EXPECT_EQ(r.count("RewardBasedVideoClosed"), 2);
    EXPECT_EQ(r.count("RewardBasedVideoRewarded done"), 1);
    // Two hints from one completed video. Had the skip paid as well, four would be stored.
    EXPECT_EQ(stored(r.data, "countHints"), 2);
    EXPECT_EQ(server.count("personalised=no"), 0);
}

TEST(AdsEndToEnd, WithTheFirstNetworkEmptyTheSecondServesThenTheThird) {
    const testsupport::TempFolder temp("ho_ads_e2e_fallback");
    const fs::path dir = folder(temp);
    const std::string script =
        "wait-gone 40 Canvas (2)\nwait-for 40 badge_video\ntap button_hint\nwait-for 5 "
        "button_watch\ntap button_watch\n"
        "wait-for 10 ad_close\nwait 1\ntap ad_close\nwait 1\nquit\n";
    {
        // The inner scope ends the server before the next one starts with other answers in the
        // same folder.
        AdServerProcess server(dir, {"--eea", "false", "--network", "primary:fill=0"});
        GameOutcome r = play(dir, server, 6, script);
        ASSERT_EQ(r.game.status, 0) << r.game.output;
        EXPECT_EQ(r.count("Yandex RewardedAd Shown"), 1) << r.game.output;
        EXPECT_GE(r.count("RewardBasedVideoFailedToLoad: No fill"), 1);
    }
    // The first run left its progress in the store. Wiping it returns the second run to the same
    // starting point, with no hints left and the video badge on the button.
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data" / "levels");
    {
        // The first network now fails outright while the second answers with no fill, so the third
        // is reached past both kinds of miss.
        AdServerProcess server(
            dir, {"--eea", "false", "--network", "primary:fail=1", "--network", "fallback:fill=0"});
        GameOutcome r = play(dir, server, 6, script);
        ASSERT_EQ(r.game.status, 0) << r.game.output;
        EXPECT_EQ(r.count("ReserveAds Rewarded_Android started!"), 1) << r.game.output;
        // The script closes the advert after about a second, which the third network reports as
        // skipped.
        EXPECT_EQ(r.count("ReserveAds Rewarded_Android show complete! State: SKIPPED"), 1);
        EXPECT_EQ(r.count("Yandex RewardedAd Shown"), 0);
    }
}

TEST(AdsEndToEnd, ALevelAboveFiveStartsWithAnInterstitialThatCloses) {
    const testsupport::TempFolder temp("ho_ads_e2e_interstitial");
    const fs::path dir = folder(temp);
    AdServerProcess server(dir, {"--eea", "false"});
    ASSERT_GT(server.port(), 0);
    // The next-level button leads to level 7 within the same run, so its archive must be in place
    // along with that of level 6.
    fs::copy_file(binaryDir() / "levelserver" / "app-glimpa" / "7.zip",
                  dir / "data" / "levels" / "7.zip");
    // Autoplay wins level 6; its next-level button opens level 7.
    const std::string script =
        "wait-for 80 button_next\nwait 1\ntap button_next\nwait-for 30 ad_blocker\n"
        "wait-for 10 ad_close\ntap ad_close\nwait-gone 5 ad_blocker\nwait 0.5\nquit\n";
    {
        std::ofstream(dir / "settings.json")
            << R"({"adServerUrl": ")" << server.url() << R"(", "consentServerUrl": ")"
            << server.url() << R"("})";
        std::ofstream(dir / "script.txt") << script;
    }
    fs::copy_file(binaryDir() / "levelserver" / "app-glimpa" / "6.zip",
                  dir / "data" / "levels" / "6.zip");
    // Started directly instead of through `play`, because this run needs `--autoplay` and a second
    // level archive.
    testsupport::GameRun g = testsupport::runGameBinary(
        "--autoplay --data-dir " + (dir / "data").string() + " --settings " +
        (dir / "settings.json").string() + " --level 6 --script " + (dir / "script.txt").string());
    ASSERT_EQ(g.status, 0) << g.output;
    // The positions in the output are kept, not just counts, so that the close is searched for
    // after the opening and a second opening after the first.
    const auto opened = g.output.find("InterstitialOpened");
    ASSERT_NE(opened, std::string::npos) << g.output;
    EXPECT_NE(g.output.find("InterstitialClosed", opened), std::string::npos);
    // Level 6 itself opened before any interstitial was loaded: only one was shown.
    EXPECT_EQ(g.output.find("InterstitialOpened", opened + 1), std::string::npos);
}

TEST(AdsEndToEnd, WithNoAdServerTheGamePlaysOnAndLoadsAreRetried) {
    const testsupport::TempFolder temp("ho_ads_e2e_noserver");
    const fs::path dir = folder(temp);
    {
        std::ofstream(dir / "settings.json")
            << R"({"adServerUrl": "http://127.0.0.1:9/", "consentServerUrl": "http://127.0.0.1:9/"})";
    }
    fs::copy_file(binaryDir() / "levelserver" / "app-glimpa" / "6.zip",
                  dir / "data" / "levels" / "6.zip");
    // Forty seconds leave room for the first loads after about 3 s and for repeats 15 s apart, at
    // roughly 18 s and 33 s.
    testsupport::GameRun g = testsupport::runGameBinary(
        "--headless --seconds 40 --autoplay --data-dir " + (dir / "data").string() +
        " --settings " + (dir / "settings.json").string() + " --level 6");
    ASSERT_EQ(g.status, 0) << g.output;
    auto count = [&](const std::string& part) {
        int n = 0;
        std::istringstream in(g.output);
        for (std::string l; std::getline(in, l);) n += l.find(part) != std::string::npos;
        return n;
    };
    // Autoplay won the level meanwhile: the adverts stood in the way of nothing.
    EXPECT_GE(stored(dir / "data", "level_6_score"), 1) << g.output;
    for (const char* line :
         {"InterstitialFailedToLoad with message: ", "RewardBasedVideoFailedToLoad: ",
          "Error load AppOpenAd: ", "Yandex Interstitial Failed To Load: ",
          "ReserveAds initialization failed: "}) {
        // One line would be the first attempt alone. The second proves that this kind of load was
        // tried again.
        EXPECT_GE(count(line), 2) << line << "\n" << g.output;
    }
    // The consent address is just as unreachable, so no status may be reported as though an answer
    // had come.
    EXPECT_EQ(count("GDPR status: "), 0);
    EXPECT_EQ(count("no readable description"), 0);
}

}  // namespace
