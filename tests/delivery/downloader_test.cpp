// The downloader's plan, deletions, hash check and stall rule on the game
// clock, with a scripted HTTP client: archives come from the build's server
// tree, everything else is real (files, archives, routines).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/Keys.h"
#include "game/delivery/Downloader.h"
#include "game/delivery/InternetChecker.h"
#include "platform/crypto/Crypto.h"
#include "platform/settings/Settings.h"
#include "tests/delivery/delivery_world.h"
#include "tests/support/net_FakeHttpClient.h"

namespace {

namespace fs = std::filesystem;
using deliverytest::DeliveryWorld;
using nettest::FakeResponse;

const std::string kServer = "https://levels.test/";

// Binary mode keeps archive bytes unchanged; a file that cannot be opened gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string hashList(std::size_t lines) {
    std::string out;
    const auto& all = deliverytest::treeHashLines();
    // The newline goes between lines and not after the last, and a count beyond the list is cut to
    // its size.
    for (std::size_t i = 0; i < lines && i < all.size(); ++i) out += (i ? "\n" : "") + all[i];
    return out;
}

struct FakeEnv {
    nettest::FakeHttpClient http;
    DeliveryWorld world{http};

    FakeEnv() {
        // Scripted answers need no real time, so long game-clock waits such as the 20 s stall pass
        // at full speed.
        world.paced = false;
        world.setServer(kServer);
        http.respond(kServer + "ping.txt", FakeResponse::ok("ok"));
        // These are standing answers. A test may replace one with respond, or put a single
        // different answer ahead of it with respondOnce.
        http.respond(kServer + "app-glimpa/fullHashes.zip", FakeResponse::ok(hashList(120)));
    }
    std::string levelUrl(int level) const {
        return kServer + "app-glimpa/" + std::to_string(level) + ".zip";
    }
    void serve(int level, int polls = 1) {
        http.respond(levelUrl(level),
                     FakeResponse::ok(fileText(deliverytest::treeArchive(level)), polls));
    }
    game::Downloader* downloader() { return world.h.engine.findByType<game::Downloader>(); }
    // Runs until the run ends (archive reads and writes take real time).
    bool runToExit() { return world.runUntilLogged("Downloader EXIT!", 30); }
};

TEST(Downloader, AllArchivesPresentAndMatchingEndWithoutFetching) {
    FakeEnv env;
    env.world.linkArchives(1, 120);
    env.world.start();
    ASSERT_TRUE(env.runToExit()) << env.world.logText();
    EXPECT_TRUE(env.world.logged("RUN downloader"));
    EXPECT_TRUE(env.world.logged("Hash check started..."));
    EXPECT_TRUE(env.world.logged("count for download: 0"));
    EXPECT_TRUE(env.world.logged("count for delete: 0"));
    // This message belongs to runs that fetched something; a run with nothing to do ends without
    // it.
    EXPECT_FALSE(env.world.logged("Download complete!"));
    EXPECT_EQ(env.http.count(env.levelUrl(7)), 0);
    EXPECT_FALSE(game::Downloader::isRunned);
    EXPECT_TRUE(game::Downloader::hashesChecked());
}

TEST(Downloader, PassedLevelsAreDeletedAsTheSettingsSay) {
    // Level 5: passed in 50 s (3 stars), present. Level 6: passed in 75 s
    // (2 stars), missing. Level 10: passed in 50 s (3 stars), missing.
    constexpr int kAbsent = -100;
    // deleteCount covers the passed levels the mode selects, whether or not their archive exists.
    // Mode 1 selects levels 5 and 10, so 2, though 10 is missing; mode 0 adds level 6 and gives 3.
    // A selected level is not fetched either, which is why a missing level 10 stays missing under
    // mode 1.
    const struct {
        const char* what;
        int mode;   // countStarsForDeletePassedlevels, kAbsent for no key
        int allow;  // allowDeletePassedLevels, kAbsent for no key
        bool five;  // 5 still present at the end
        bool six;   // 6 fetched
        bool ten;   // 10 fetched
        int deleteCount;
    } cases[] = {
        {"three-star levels only", 1, 1, false, true, false, 2},
        {"switch absent counts as on", 1, kAbsent, false, true, false, 2},
        {"every passed level", 0, 1, false, false, false, 3},
        {"switch off", 0, 0, true, true, true, 0},
        {"mode absent deletes nothing", kAbsent, 1, true, true, true, 0},
        {"unknown mode deletes nothing", 2, 1, true, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeEnv env;
        env.world.linkArchives(1, 120);
        // Only the link in private storage goes; the archive in the build's tree remains.
        fs::remove(env.world.archive(6));
        fs::remove(env.world.archive(10));
        // Both missing levels are always on offer, so a level that is not requested was left out
        // by the plan and not for want of an answer.
        env.serve(6);
        env.serve(10);
        env.world.store.setInt(game::levelScoreKey(5), 50);
        env.world.store.setInt(game::levelScoreKey(6), 75);
        env.world.store.setInt(game::levelScoreKey(10), 50);
        if (c.mode != kAbsent)
            env.world.store.setInt(game::keys::countStarsForDeletePassedlevels, c.mode);
        if (c.allow != kAbsent)
            env.world.store.setInt(game::keys::allowDeletePassedLevels, c.allow);
        // The scores and settings have to be stored by now, because the run makes its plan from
        // them.
        env.world.start();
        ASSERT_TRUE(env.runToExit()) << env.world.logText();

        EXPECT_EQ(fs::exists(env.world.archive(5)), c.five);
        EXPECT_EQ(env.world.logged("Deleted level 5"), !c.five);
        EXPECT_EQ(env.http.count(env.levelUrl(6)), c.six ? 1 : 0);
        EXPECT_EQ(env.http.count(env.levelUrl(10)), c.ten ? 1 : 0);
        EXPECT_TRUE(env.world.logged("count for delete: " + std::to_string(c.deleteCount)));
        // With every passed level selected, nothing is left to fetch, so that case must end
        // without the completion message.
        const bool fetched = c.six || c.ten;
        EXPECT_EQ(env.world.logged("Download complete!"), fetched);
    }
}

TEST(Downloader, UnreadableOrDifferentArchivesAreDeletedAndFetchedAgain) {
    FakeEnv env;
    env.world.linkArchives(1, 120);
    // The link must go before the write: opening it for writing would truncate the file it shares
    // with the build's tree and spoil it for other tests.
    fs::remove(env.world.archive(7));
    std::ofstream(env.world.archive(7)) << "not an archive";
    // Level 9's archive in place of level 8's: it opens, its hash.txt differs.
    fs::remove(env.world.archive(8));
    // copy_file without options fails on an existing target, hence the removal above. Level 9's
    // archive opens with the same password, so only the hash comparison can find it out.
    fs::copy_file(deliverytest::treeArchive(9), env.world.archive(8));
    env.serve(7);
    env.serve(8);
    env.world.start();
    ASSERT_TRUE(env.runToExit()) << env.world.logText();
    EXPECT_TRUE(env.world.logged("Bad file: 7"));
    EXPECT_TRUE(env.world.logged("Found different hash: 8"));
    EXPECT_TRUE(env.world.logged("count for download: 2"));
    EXPECT_TRUE(env.world.logged("Download complete!"));
    // Checked against the tree's own list, so this proves that the right contents came back and
    // not merely that two requests were made.
    EXPECT_EQ(env.world.invalidArchives(), std::vector<int>{});
}

// An archive packed again by 7-Zip (AES-256, deflated entries recording CRC 0
// as AE-2 allows) holds the same hash.txt: it is kept, not fetched again.
TEST(Downloader, AnArchiveWrittenBy7ZipPassesTheHashCheck) {
    FakeEnv env;
    env.world.linkArchives(1, 120);
    // If the repacked archive were rejected, the run could still fetch level 5 and finish, and the
    // checks below would then show the request.
    env.serve(5);
    const deliverytest::TempDir work{"ho-7z"};
    // The zip password is derived from the passphrase, so the command line needs the derived
    // value.
    const std::string password = platform::archivePassword(platform::Settings{}.archivePassphrase);
    const std::string repacked = work / "5.zip";
    // The steps are joined with &&, so the first that fails decides the result. The cd affects
    // only the child shell, not the test's working folder.
    const std::string command = "cd '" + work.path() + "' && 7z x -p" + password + " '" +
                                deliverytest::treeArchive(5) + "' >/dev/null 2>&1 && 7z a -tzip " +
                                "-mem=AES256 -p" + password + " 5.zip 5 hash.txt >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "7z is not installed";
    fs::remove(env.world.archive(5));
    fs::copy_file(repacked, env.world.archive(5));
    env.world.start();
    ASSERT_TRUE(env.runToExit()) << env.world.logText();
    EXPECT_FALSE(env.world.logged("Bad file: 5")) << env.world.logText();
    EXPECT_TRUE(env.world.logged("count for download: 0"));
    EXPECT_EQ(env.http.count(env.levelUrl(5)), 0);
}

TEST(Downloader, AShortHashListKeepsTheArchivesBeyondItsEnd) {
    FakeEnv env;
    // Replaces the full list set by FakeEnv, so levels 101 to 120 have no line; the messages for
    // the first and the last of them are checked.
    env.http.respond(kServer + "app-glimpa/fullHashes.zip", FakeResponse::ok(hashList(100)));
    env.world.linkArchives(1, 120);
    env.world.start();
    ASSERT_TRUE(env.runToExit()) << env.world.logText();
    EXPECT_TRUE(env.world.logged("No hash line for level 101: its archive is kept"));
    EXPECT_TRUE(env.world.logged("No hash line for level 120: its archive is kept"));
    EXPECT_FALSE(env.world.logged("Bad file"));
    EXPECT_TRUE(env.world.logged("count for download: 0"));
    // invalidArchives compares with the complete list, so it also covers the twenty archives the
    // downloader could not judge.
    EXPECT_EQ(env.world.invalidArchives(), std::vector<int>{});
    EXPECT_TRUE(game::Downloader::hashesChecked());
}

TEST(Downloader, AFailedHashListIsRetriedByTheNextRunAndACompletedCheckIsNot) {
    FakeEnv env;
    // Only the first request gets the 503; the next one falls through to the standing list.
    env.http.respondOnce(kServer + "app-glimpa/fullHashes.zip", FakeResponse::httpError(503));
    env.world.linkArchives(1, 120);
    env.world.start();
    ASSERT_TRUE(env.runToExit()) << env.world.logText();
    EXPECT_TRUE(env.world.logged("ERROR DOWNLOAD HASHES: HTTP 503"));
    EXPECT_FALSE(game::Downloader::hashesChecked());

    for (int run = 0; run < 2; ++run) {
        // runToExit looks for the exit message anywhere in the log, so without clearing, the
        // previous run's message would end the wait at once.
        env.world.h.clearLog();
        env.downloader()->restartDownloader();
        ASSERT_TRUE(env.runToExit()) << env.world.logText();
        EXPECT_TRUE(game::Downloader::hashesChecked());
    }
    // One failed and one good request: the first restart fetches the list again, the second finds
    // the check done and asks for nothing.
    EXPECT_EQ(env.http.count(kServer + "app-glimpa/fullHashes.zip"), 2);
    // The log was cleared before the last run, so this message comes from the run that skipped the
    // check.
    EXPECT_TRUE(env.world.logged("Hask check false!"));
}

TEST(Downloader, OnlyAStallOfMoreThan20SecondsOfWholePercentsAborts) {
    FakeEnv env;
    // Leaves level 120 as the only one to fetch, so the stalled request is the only download that
    // can be timed.
    env.world.linkArchives(1, 119);
    // Half the announced body arrives, then nothing.
    env.http.respondOnce(env.levelUrl(120),
                         FakeResponse::stalled(fileText(deliverytest::treeArchive(120)), 30));
    // The standing answer behind the stalled one, used by the second try.
    env.serve(120);
    env.world.start();
    // Archive checks come first, so the clock is read only once the request is seen to be out.
    ASSERT_TRUE(env.world.runUntil([&] { return env.http.count(env.levelUrl(120)) == 1; }, 30));
    const double started = env.world.h.engine.clock().time();
    ASSERT_TRUE(env.world.runUntilLogged("ERROR: aborted", 30)) << env.world.logText();
    const double aborted = env.world.h.engine.clock().time();
    // The last new percent came half a second in (30 polls); the abort follows
    // more than 20 s after it.
    EXPECT_GT(aborted - started, 20.0);
    // Half a second of progress and 20 s of silence make about 20.5 s; the upper bound leaves a
    // second of slack.
    EXPECT_LT(aborted - started, 21.5);
    // The abort also withdraws the connectivity verdict, so the next try waits for a new ping.
    EXPECT_FALSE(game::InternetChecker::internetIsOk);
    ASSERT_TRUE(env.world.runUntilLogged("Download complete!", 30)) << env.world.logText();
    EXPECT_TRUE(env.world.logged("Wait downloader for internet..."));
    EXPECT_EQ(env.http.count(env.levelUrl(120)), 2);
    EXPECT_EQ(env.world.invalidArchives(), std::vector<int>{});
}

TEST(Downloader, AFailedWriteWaitsLikeAFailedDownloadAndIsLoggedOnce) {
    FakeEnv env;
    // Only level 1 is missing, which puts it alone in the plan.
    env.world.linkArchives(2, 120);
    env.serve(1);
    // A file where the levels folder should be makes every write fail.
    const std::string levels = env.world.storage / "levels";
    // Renaming keeps the linked archives aside, so they can be put back whole later.
    fs::rename(levels, env.world.storage / "kept");
    std::ofstream(levels) << "in the way";
    env.world.start();
    ASSERT_TRUE(env.world.runUntil([&] { return env.http.count(env.levelUrl(1)) >= 1; }, 30));
    // A minute of play: each try waits for the next connectivity verdict (about
    // 10 s), as after a failed download, instead of fetching again at once.
    env.world.h.engine.loop().runSeconds(60);
    // With a try about every 10 s a minute gives some six or seven requests. At most 8 rules out
    // fetching in a tight loop, and at least 2 shows that it does try again.
    EXPECT_LE(env.http.count(env.levelUrl(1)), 8);
    EXPECT_GE(env.http.count(env.levelUrl(1)), 2);
    // Several tries have failed by now, yet the message may appear only once.
    EXPECT_EQ(env.world.countLogged("ERROR: writing the file failed: "), 1) << env.world.logText();
    EXPECT_TRUE(env.world.logged("(downloads wait and try again)"));
    EXPECT_EQ(env.http.count(env.levelUrl(2)), 0) << "level 1 stays at the head";

    // With the folder back, a later run writes level 1. (A run planned while
    // the folder was blocked still lists every level, and the fake server has
    // only level 1, so that run may end on level 2 instead of completing.)
    fs::remove(levels);
    // The blocking file has to be removed first, because a folder cannot be renamed onto a regular
    // file.
    fs::rename(env.world.storage / "kept", levels);
    ASSERT_TRUE(env.world.runUntilLogged("Downloaded level 1", 30)) << env.world.logText();
    EXPECT_EQ(env.world.invalidArchives(), std::vector<int>{});
    // Neither the failed writes nor the successful one may leave a temporary file behind.
    EXPECT_EQ(env.world.temporaryFiles(), 0);
}

TEST(Downloader, StoppingDuringADownloadAbortsItAndASecondRunChangesNothing) {
    FakeEnv env;
    env.world.linkArchives(1, 119);
    // A standing stalled answer, so the download cannot finish by itself and is still open when
    // the test stops it.
    env.http.respond(env.levelUrl(120),
                     FakeResponse::stalled(fileText(deliverytest::treeArchive(120)), 1));
    env.world.start();
    ASSERT_TRUE(env.world.runUntil([&] { return env.http.count(env.levelUrl(120)) == 1; }, 30));
    ASSERT_TRUE(game::Downloader::isRunned);
    // Called while a run is active, it must return without starting another; the single log line
    // below shows that.
    env.downloader()->runDownloader();
    EXPECT_EQ(env.world.countLogged("RUN downloader"), 1);

    // Taken before the stop, so that the result of this very request can be read afterwards.
    auto request = env.http.last();
    env.downloader()->stopDownloader();
    // No frame has run since the stop, so the request is aborted within the call and not by a
    // later update.
    EXPECT_EQ(request->result(), platform::HttpResult::Aborted);
    EXPECT_FALSE(game::Downloader::isRunned);
    EXPECT_TRUE(env.world.logged("STOP downloader"));
    // A minute is longer than the 20 s stall limit and several connectivity polls, so a routine
    // left alive would show itself by a new request or an error line.
    env.world.h.engine.loop().runSeconds(60);
    EXPECT_EQ(env.http.count(env.levelUrl(120)), 1);
    EXPECT_FALSE(env.world.logged("ERROR"));
}

TEST(Downloader, AReloadedSceneKeepsOneDownloaderAndOneChecker) {
    FakeEnv env;
    env.world.linkArchives(1, 120);
    env.world.start();
    // Lets the first downloader start, so the reload meets a run already under way.
    env.world.h.engine.loop().runFrames(2);
    game::Downloader* first = env.downloader();
    env.world.h.engine.scenes().loadScene("delivery");
    env.world.h.engine.loop().runFrames(2);
    auto& e = env.world.h.engine;
    EXPECT_EQ(e.findAllByType<game::Downloader>().size(), 1u);
    EXPECT_EQ(e.findAllByType<game::InternetChecker>().size(), 1u);
    // The same pointer shows that the first object survives the reload and the newcomer gives way,
    // which keeps the run in progress.
    EXPECT_EQ(env.downloader(), first);
    ASSERT_TRUE(env.runToExit()) << env.world.logText();
    // One start message up to the exit: the reload neither restarted the run nor added a second.
    EXPECT_EQ(env.world.countLogged("RUN downloader"), 1);
}

}  // namespace
