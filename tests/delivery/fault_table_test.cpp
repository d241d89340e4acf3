// The downloader against real loopback servers that fail in one way each, then
// recover: every row ends, once its fault is lifted, with all 120 archives
// present and matching the server's hash list, and the log lines of the fault
// and of the recovery. Levels 1 to 110 are present at the start; 111 to 120
// are fetched (the level faults hit 115).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"
#include "tests/delivery/delivery_world.h"
#include "tests/delivery/fault_server.h"
#include "tests/support/net_TestServer.h"
#include "tools/levelserver/Certificates.h"

namespace {

using deliverytest::DeliveryWorld;
using deliverytest::Fault;
using deliverytest::FaultServer;

constexpr std::uint64_t kMiB = 1048576;
const std::string kHashes = "/app-glimpa/fullHashes.zip";
const std::string kLevel = "/app-glimpa/115.zip";

// A server whose certificate the client must refuse.
struct BadTls {
    deliverytest::TempDir dir{"ho-badtls"};
    std::unique_ptr<FaultServer> server;

    // wrongHost: signed by the trusted authority, but for another name;
    // otherwise for the right address, by an authority nobody trusts.
    explicit BadTls(bool wrongHost) {
        levelserver::Authority ca{deliverytest::caFile(), deliverytest::caKeyFile()};
        std::string error;
        if (!wrongHost) {
            EXPECT_TRUE(levelserver::makeAuthority(dir.path(), "other", 1, ca, &error));
        }
        EXPECT_TRUE(levelserver::issueServerCertificate(
            ca, {wrongHost ? "levels.wrong.example" : "127.0.0.1"}, 1, dir / "cert.pem",
            dir / "key.pem", &error))
            << error;
        server = std::make_unique<FaultServer>(true, dir / "cert.pem", dir / "key.pem");
        EXPECT_TRUE(server->start());
    }
};

struct Env {
    FaultServer good;
    std::unique_ptr<platform::HttpClient> client = platform::makeCurlHttpClient();
    DeliveryWorld world{*client};
    std::unique_ptr<BadTls> bad;
};

struct Row {
    const char* name;
    std::function<void(Env&)> inject;
    // Logged while the fault is on; the fault is lifted once it shows.
    std::string faultLine;
    std::function<void(Env&)> lift;
    // Logged by the end, besides "Download complete!" and "Downloader EXIT!".
    std::vector<std::string> lines;
    // Must never be logged.
    std::string never = "";
};

void liftServer(Env& env) {
    env.good.lift();
}
void useGoodServer(Env& env) {
    env.world.setServer(env.good.url());
}
void plentyOfSpace(Env& env) {
    env.world.device.free = std::uint64_t{8} << 30;
}

// After a failed download the routine restarts once the verdict is back
// ("Wait downloader for internet..." shows only when a poll has not brought it
// back yet, so it is not asked for).
const std::vector<std::string> kRestart = {"STOP downloader", "RUN downloader",
                                           "Hask check false!"};

std::vector<std::string> withRestart(std::vector<std::string> lines) {
    lines.insert(lines.end(), kRestart.begin(), kRestart.end());
    return lines;
}

const Row kRows[] = {
    {"HashList404",
     [](Env& e) { e.good.inject(kHashes, Fault::Status, 404); },
     "ERROR DOWNLOAD HASHES: HTTP 404",
     liftServer,
     {"count for download: 10"}},
    {"HashList500",
     [](Env& e) { e.good.inject(kHashes, Fault::Status, 500); },
     "ERROR DOWNLOAD HASHES: HTTP 500",
     liftServer,
     {"count for download: 10"}},
    {"Level404", [](Env& e) { e.good.inject(kLevel, Fault::Status, 404); }, "ERROR: HTTP 404",
     liftServer, withRestart({"Downloaded level 115"})},
    {"Level500", [](Env& e) { e.good.inject(kLevel, Fault::Status, 500); }, "ERROR: HTTP 500",
     liftServer, withRestart({"Downloaded level 115"})},
    // A level missing on the server holds back no other: the run fetches the
    // levels after it, and the next run asks for the missing one again.
    {"Level404HoldsBackNoOtherLevel", [](Env& e) { e.good.inject(kLevel, Fault::Status, 404); },
     "Downloaded level 120", liftServer, withRestart({"ERROR: HTTP 404", "Downloaded level 115"})},
    // A body that is no archive of the level is a failed download: it never
    // becomes the level's archive, and the level is asked for again.
    {"BodyOfRandomBytes", [](Env& e) { e.good.inject(kLevel, Fault::Garbage); },
     "ERROR: the download of level 115 is not its archive: ", liftServer,
     withRestart({"Downloaded level 120", "Downloaded level 115"})},
    {"BodyIsAnotherLevelsArchive", [](Env& e) { e.good.inject(kLevel, Fault::OtherLevel); },
     "ERROR: the download of level 115 is not its archive: the archive holds \"116/", liftServer,
     withRestart({"Downloaded level 120", "Downloaded level 115"})},
    {"BodyIsADeflateBomb", [](Env& e) { e.good.inject(kLevel, Fault::Bomb); },
     "ERROR: the download of level 115 is not its archive: no readable 115/data.json", liftServer,
     withRestart({"Downloaded level 120", "Downloaded level 115"})},
    {"ConnectionRefused",
     [](Env& e) {
         e.world.setServer(
             "https://127.0.0.1:" + std::to_string(nettest::TestServer::closedPort()) + "/");
     },
     "internetIsOk: False",
     useGoodServer,
     {"Waiting internet for hash check...", "internetIsOk: True"}},
    {"TlsWrongHostName",
     [](Env& e) {
         e.bad = std::make_unique<BadTls>(true);
         e.world.setServer(e.bad->server->url());
     },
     "internetIsOk: False",
     useGoodServer,
     {"Waiting internet for hash check...", "internetIsOk: True"}},
    {"TlsUntrustedCertificate",
     [](Env& e) {
         e.bad = std::make_unique<BadTls>(false);
         e.world.setServer(e.bad->server->url());
     },
     "internetIsOk: False",
     useGoodServer,
     {"Waiting internet for hash check...", "internetIsOk: True"}},
    {"StallOfMoreThan20Seconds", [](Env& e) { e.good.inject(kLevel, Fault::Stall); },
     "ERROR: aborted", liftServer, withRestart({"Downloaded level 115"})},
    {"SlowDownloadIsNeverAborted",
     [](Env& e) { e.good.inject(kLevel, Fault::Slow); },
     "Downloaded level 115",
     liftServer,
     {"Downloaded level 120"},
     "ERROR"},
    // Without a Content-Length the percent cannot move; the bytes do.
    {"SlowDownloadOfUnknownLengthIsNeverAborted",
     [](Env& e) { e.good.inject(kLevel, Fault::SlowUnsized); },
     "Downloaded level 115",
     liftServer,
     {"Downloaded level 120"},
     "ERROR"},
    {"BodyCutShort", [](Env& e) { e.good.inject(kLevel, Fault::Cut); }, "ERROR: ", liftServer,
     withRestart({"Downloaded level 115"})},
    {"WrongHashLine",
     [](Env& e) { e.good.inject(kHashes, Fault::WrongHashLine); },
     "Found different hash: 5",
     liftServer,
     {"count for download: 11", "Downloaded level 5"}},
    {"HashLinesEndingInCrLf",
     [](Env& e) { e.good.inject(kHashes, Fault::CrLf); },
     "Found different hash: 110",
     liftServer,
     {"Found different hash: 1", "count for download: 120", "Downloaded level 1"}},
    {"FreeSpaceExactly50MiB", [](Env& e) { e.world.device.free = 50 * kMiB; },
     "Error download: not enough memory! Available: 50, limit: 50", plentyOfSpace,
     withRestart({"Downloaded level 111"})},
    {"FreeSpace49MiB", [](Env& e) { e.world.device.free = 49 * kMiB; },
     "Error download: not enough memory! Available: 49, limit: 50", plentyOfSpace,
     withRestart({"Downloaded level 111"})},
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class FaultTable : public testing::TestWithParam<Row> {};

TEST_P(FaultTable, RecoversOnceTheFaultIsLifted) {
    const Row& row = GetParam();
    Env env;
    ASSERT_TRUE(env.good.start());
    env.world.setServer(env.good.url());
    env.world.linkArchives(1, 110);
    row.inject(env);
    env.world.start();

    ASSERT_TRUE(env.world.runUntilLogged(row.faultLine, 80)) << env.world.logText();
    row.lift(env);
    ASSERT_TRUE(env.world.runUntilLogged("Download complete!", 80)) << env.world.logText();
    env.world.h.engine.loop().runFrames(2);

    EXPECT_TRUE(env.world.logged("Downloader EXIT!"));
    for (const std::string& line : row.lines) EXPECT_TRUE(env.world.logged(line)) << line;
    if (!row.never.empty()) {
        EXPECT_FALSE(env.world.logged(row.never)) << env.world.logText();
    }
    EXPECT_EQ(env.world.invalidArchives(), std::vector<int>{});
    EXPECT_EQ(env.world.temporaryFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultTable, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& row) { return row.param.name; });

}  // namespace
