// The game binary against real servers: a fresh data folder fetches every
// missing level from nginx over HTTPS while the start menu is shown, and runs killed at random
// moments while downloading never leave an archive that fails to open.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "platform/files/Files.h"
#include "platform/store/Store.h"
#include "platform/zip/Zip.h"
#include "tests/delivery/delivery_world.h"
#include "tests/delivery/game_process.h"
#include "tests/support/net_TestServer.h"
#include "tools/levelserver/LevelServer.h"

namespace {

namespace fs = std::filesystem;
using deliverytest::GameProcess;
using deliverytest::TempDir;

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A completed connect shows that something listens on the loopback port; no data is sent, so this
// works for a TLS port too.
bool accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// Levels whose archive in a data folder is missing or does not match the
// tree's hash line.
std::vector<int> invalidArchives(const std::string& dataDir) {
    std::vector<int> bad;
    const auto& lines = deliverytest::treeHashLines();
    // Levels count from 1 and the hash lines from index 0, so level 120 is compared with
    // lines[119].
    for (int level = 1; level <= 120; ++level) {
        auto bytes = platform::readZipEntry(dataDir + "/levels/" + std::to_string(level) + ".zip",
                                            "hash.txt", game::Level_Manager::getPasswordForZip());
        if (!bytes || std::string(bytes->begin(), bytes->end()) != lines[level - 1])
            bad.push_back(level);
    }
    return bad;
}

// Present archives of a data folder that fail to open or to match.
std::vector<int> brokenPresentArchives(const std::string& dataDir) {
    std::vector<int> broken;
    // A kill may leave levels that were not fetched yet, so missing files are filtered out and
    // just those that exist but fail are counted.
    for (int level : invalidArchives(dataDir)) {
        if (fs::exists(dataDir + "/levels/" + std::to_string(level) + ".zip"))
            broken.push_back(level);
    }
    return broken;
}

int temporaryFiles(const std::string& folder) {
    int n = 0;
    std::error_code ec;
    // With the error code overload a folder that does not exist yields an empty range, so the
    // count is 0 instead of an exception.
    for (const auto& e : fs::directory_iterator(folder, ec))
        n += platform::isTemporaryFileName(e.path().filename().string());
    return n;
}

std::string settingsFor(const TempDir& dir, const std::string& url) {
    const std::string file = dir / "settings.json";
    // The strings go into the JSON unescaped, so the URL and the certificate path must hold no
    // quotes or backslashes.
    writeText(file, "{\"levelServerUrl\": \"" + url + "\", \"levelServerCaFile\": \"" +
                        deliverytest::caFile() + "\"}");
    return file;
}

// nginx on loopback with its own configuration in a temporary folder, serving
// the build's server tree over HTTPS with the build's loopback certificate.
class Nginx {
  public:
    Nginx() : port_(nettest::TestServer::closedPort()) {
        fs::create_directories(dir_ / "temp");
        std::string conf;
        // Started by root, nginx would otherwise run its workers as an unprivileged user, who may
        // be unable to reach the temporary folder or the server tree.
        if (::geteuid() == 0) conf += "user root;\n";
        conf += "worker_processes 1;\nerror_log " + (dir_ / "error.log") +
                ";\nevents { worker_connections 64; }\nhttp {\n  access_log " +
                (dir_ / "access.log") + ";\n";
        // The built-in temp paths of nginx may lie in system folders that an ordinary user cannot
        // write, so these five are moved under dir_.
        for (const char* t : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
            conf += std::string("  ") + t + "_temp_path " + (dir_ / "temp") + "/" + t + ";\n";
        conf +=
            "  types { application/zip zip; text/plain txt; }\n  server {\n    listen 127.0.0.1:" +
            std::to_string(port_) + " ssl;\n    ssl_certificate " + deliverytest::serverCertFile() +
            ";\n    ssl_certificate_key " + deliverytest::serverKeyFile() + ";\n    root " +
            deliverytest::serverTree() + ";\n  }\n}\n";
        writeText(dir_ / "nginx.conf", conf);
        pid_ = ::fork();
        // The child either becomes nginx or leaves by _exit, which runs no destructors or exit
        // handlers inherited from the test, so it cannot remove the parent's temporary folder.
        if (pid_ == 0) {
            const std::string prefix = dir_.path();
            const std::string config = dir_ / "nginx.conf";
            // Without "daemon off" nginx would go into the background and pid_ would name a
            // process that has already ended, out of reach of the destructor's signal and wait.
            const std::string globals = "daemon off; pid " + (dir_ / "nginx.pid") + ";";
            ::execlp("nginx", "nginx", "-p", prefix.c_str(), "-c", config.c_str(), "-g",
                     globals.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Polls up to 500 times with 10 ms between, about 5 seconds. If nginx does not answer, the
        // constructor still returns and the test finds out through running().
        for (int i = 0; i < 500 && !accepts(port_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~Nginx() {
        // A failed fork leaves -1 here, and kill with pid -1 would signal every process the user
        // may signal. SIGQUIT lets nginx finish open requests first.
        if (pid_ > 0) {
            ::kill(pid_, SIGQUIT);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    bool running() const { return accepts(port_); }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string errors() const { return deliverytest::readText(dir_ / "error.log"); }

  private:
    TempDir dir_{"ho-nginx"};
    int port_;
    pid_t pid_ = -1;
};

TEST(RealServer, AFreshDataFolderFetchesEveryMissingLevelFromNginx) {
    Nginx nginx;
    ASSERT_TRUE(nginx.running()) << nginx.errors();
    TempDir dir("ho-fresh");
    const std::string data = dir / "data";
    const std::string log = dir / "log.txt";
    {
        // A newcomer who has closed the settings panel once: the start menu
        // copies levels 1 to 3 out of the package and the downloader starts.
        auto store = platform::openSqliteStore(data + "/store.sqlite");
        store->setInt(game::keys::downloaderFirstShowed, 1);
    }
    GameProcess game({"--headless", "--realtime", "--data-dir", data, "--settings",
                      settingsFor(dir, nginx.url()), "--log", log, "--seconds", "85"});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(deliverytest::waitForText(log, "Downloader EXIT!", 85))
        << deliverytest::readText(log) << nginx.errors();
    game.kill();

    const std::string text = deliverytest::readText(log);
    EXPECT_NE(text.find("count for download: 117"), std::string::npos) << text;
    EXPECT_NE(text.find("Download complete!"), std::string::npos) << text;
    int downloaded = 0;
    for (std::size_t at = 0; (at = text.find("Downloaded level ", at)) != std::string::npos; ++at)
        ++downloaded;
    EXPECT_EQ(downloaded, 117);
    EXPECT_EQ(invalidArchives(data), std::vector<int>{});
    // The downloader's failures are lines that start with "ERROR"; other
    // services (adverts with no server here) may name error codes of their own.
    EXPECT_FALSE(text.rfind("ERROR", 0) == 0 || text.find("\nERROR") != std::string::npos) << text;
}

// `--level N` opens the level directly, as the README promises, on a fresh
// data folder: levels 1 to 3 after the first-run copy, a later level after
// fetching it; an unattended run that cannot open its level ends with status 1
// and one line saying why.
struct DirectStart {
    const char* name;
    int level;
    bool server;       // the level server answers (else nothing listens)
    bool junkArchive;  // the level's archive is there but is not an archive
    bool script;       // a scripted window-less run rather than --headless
    int status;
    const char* line;  // logged
};

void PrintTo(const DirectStart& c, std::ostream* out) {
    *out << c.name;
}

class DirectLevelStart : public testing::TestWithParam<DirectStart> {};

TEST_P(DirectLevelStart, OpensTheLevelOrSaysWhyNot) {
    const DirectStart& c = GetParam();
    levelserver::ServerOptions options;
    options.root = deliverytest::serverTree();
    levelserver::LevelServer server(options);
    ASSERT_TRUE(server.start()) << server.error();
    TempDir dir("ho-direct");
    const std::string data = dir / "data";
    const std::string log = dir / "log.txt";
    const std::string url =
        c.server ? server.httpUrl()
                 : "http://127.0.0.1:" + std::to_string(nettest::TestServer::closedPort()) + "/";
    if (c.junkArchive) {
        fs::create_directories(data + "/levels");
        writeText(data + "/levels/" + std::to_string(c.level) + ".zip", "not an archive");
    }
    std::vector<std::string> args = {"--level",    std::to_string(c.level),
                                     "--data-dir", data,
                                     "--settings", settingsFor(dir, url),
                                     "--log",      log,
                                     "--seconds",  "4"};
    if (c.script) {
        writeText(dir / "script.txt", "wait 3\n");
        args.insert(args.end(), {"--script", dir / "script.txt", "--headless"});
    } else {
        args.push_back("--headless");
    }
    GameProcess game(args);
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.wait(60), c.status) << deliverytest::readText(log);
    const std::string text = deliverytest::readText(log);
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
    if (c.status == 0) {
        EXPECT_EQ(text.find("no readable description"), std::string::npos) << text;
        EXPECT_EQ(text.find("cannot be opened"), std::string::npos) << text;
    }
    for (int level = 1; level <= 3; ++level) {
        EXPECT_TRUE(fs::exists(data + "/levels/" + std::to_string(level) + ".zip")) << level;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectLevelStart,
    testing::Values(DirectStart{"Level1OnAFreshFolder", 1, false, false, false, 0, "RUN level"},
                    DirectStart{"Level3OnAFreshFolder", 3, false, false, false, 0, "RUN level"},
                    DirectStart{"LaterLevelIsFetchedFirst", 7, true, false, false, 0,
                                "Downloaded level 7"},
                    DirectStart{"LaterLevelWithoutAServer", 7, false, false, false, 1,
                                "level 7 cannot be opened: cannot download "},
                    DirectStart{"ScriptedLaterLevelWithoutAServer", 7, false, false, true, 1,
                                "level 7 cannot be opened: cannot download "},
                    DirectStart{"UnreadableArchive", 2, false, true, false, 1,
                                "level 2 cannot be opened: its archive "}),
    [](const testing::TestParamInfo<DirectStart>& row) { return std::string(row.param.name); });

// Ten runs of one shard, each killed at a random moment once its downloads
// have begun; the shards run in parallel, each with its own server and folder.
class KilledDownloads : public testing::TestWithParam<int> {};

TEST_P(KilledDownloads, NeverLeaveAnArchiveThatFailsToOpen) {
    levelserver::ServerOptions options;
    options.root = deliverytest::serverTree();
    levelserver::LevelServer server(options);
    ASSERT_TRUE(server.start()) << server.error();
    TempDir dir("ho-kill");
    const std::string data = dir / "data";
    const std::string settings = settingsFor(dir, server.httpUrl());
    // Each shard has its own fixed seed, for example 17 for shard 0 and 7936 for shard 1, so the
    // random sequences differ between shards but repeat from one test run to the next.
    std::mt19937 random(static_cast<unsigned>(GetParam()) * 7919u + 17u);

    int leftovers = 0, reseeded = 0;
    for (int run = 0; run < 10; ++run) {
        // A separate log per run keeps the wait below from matching a line written by an earlier
        // run.
        const std::string log = dir / ("log" + std::to_string(run) + ".txt");
        GameProcess game({"--headless", "--scene", "delivery", "--data-dir", data, "--settings",
                          settings, "--log", log, "--seconds", "600"});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(deliverytest::waitForText(log, "count for download: ", 60))
            << deliverytest::readText(log);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 250)(random)));
        game.kill();

        EXPECT_EQ(brokenPresentArchives(data), std::vector<int>{}) << "after kill " << run;
        leftovers += temporaryFiles(data + "/levels");
        // Keep every run downloading: once little is left, remove a few archives.
        if (invalidArchives(data).size() < 5) {
            // Ten draws from 4 to 120 remove at most ten archives: a level may be drawn twice or
            // be missing already, and fs::remove then just returns false. Levels 1 to 3 are left
            // alone.
            for (int i = 0; i < 10; ++i) {
                fs::remove(data + "/levels/" +
                           std::to_string(std::uniform_int_distribution<int>(4, 120)(random)) +
                           ".zip");
            }
            ++reseeded;
        }
    }

    const std::string log = dir / "final.txt";
    // This run is not killed until the downloader has finished: it must fetch whatever the earlier
    // runs left missing and clear their temporary files.
    GameProcess last({"--headless", "--scene", "delivery", "--data-dir", data, "--settings",
                      settings, "--log", log, "--seconds", "600"});
    ASSERT_TRUE(deliverytest::waitForText(log, "Downloader EXIT!", 60))
        << deliverytest::readText(log);
    last.kill();
    EXPECT_EQ(invalidArchives(data), std::vector<int>{});
    EXPECT_EQ(temporaryFiles(data + "/levels"), 0);
    std::printf(
        "kill shard %d: 10 kills, %d unfinished writes cleaned at the next start, %d reseeds\n",
        GetParam(), leftovers, reseeded);
}

// Range excludes its end, so the shards are 0 to 4, fifty kills in all.
INSTANTIATE_TEST_SUITE_P(Shards, KilledDownloads, testing::Range(0, 5));

}  // namespace
