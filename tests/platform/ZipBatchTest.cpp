// Batch reads of one archive and parallel picture decoding: every result must be
// what the one-at-a-time call gives, in the order asked, whatever the number of
// workers.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/crypto/Crypto.h"
#include "platform/image/Image.h"
#include "platform/image/Pictures.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/workers/Workers.h"
#include "platform/zip/Zip.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/log_recorder.h"

using platform_test::TempDir;
using Bytes = std::vector<std::uint8_t>;

namespace {

const std::string kPassword = platform::archivePassword(platform::Settings{}.archivePassphrase);

Bytes noise(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(gen());
    return b;
}

using SharedLog = testsupport::LogRecorder;

// Sets the worker limit for one test and puts the machine's count back.
struct WorkerLimit {
    explicit WorkerLimit(unsigned n) { platform::setWorkerLimit(n); }
    ~WorkerLimit() { platform::setWorkerLimit(0); }
};

TEST(Workers, CountFollowsTheJobsAndTheLimit) {
    EXPECT_GE(platform::workerLimit(), 1u);
    EXPECT_LE(platform::workerLimit(), 8u);
    EXPECT_EQ(platform::workerCount(0), 1u);
    EXPECT_EQ(platform::workerCount(1), 1u);
    WorkerLimit limit(3);
    EXPECT_EQ(platform::workerCount(2), 2u);
    EXPECT_EQ(platform::workerCount(50), 3u);
}

TEST(Workers, AThrowingWorkerIsLoggedAndTheOthersFinishTheJobs) {
    WorkerLimit limit(4);
    SharedLog log;
    std::atomic<int> next{0}, done{0}, started{0};
    constexpr int kJobs = 40;
    platform::runOnWorkers(kJobs, [&] {
        if (started.fetch_add(1) == 0) throw std::runtime_error("boom");
        while (next.fetch_add(1) < kJobs) done.fetch_add(1);
    });
    EXPECT_EQ(done.load(), kJobs);
    EXPECT_EQ(log.count("boom"), 1);
}

TEST(Workers, BatchesReuseThePoolsThreadsAndMayNest) {
    WorkerLimit limit(4);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    auto batch = [&](auto&& inner) {
        std::atomic<int> next{0};
        platform::runOnWorkers(8, [&] {
            while (next.fetch_add(1) < 8) {
                {
                    std::lock_guard lock(mutex);
                    seen.insert(std::this_thread::get_id());
                }
                inner();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    };
    std::atomic<int> innerJobs{0};
    for (int round = 0; round < 20; ++round) {
        // Every job of the outer batch starts a batch of its own on the same pool.
        batch([&] {
            std::atomic<int> next{0};
            platform::runOnWorkers(3, [&] {
                while (next.fetch_add(1) < 3) innerJobs.fetch_add(1);
            });
        });
    }
    EXPECT_EQ(innerJobs.load(), 20 * 8 * 3);
    // The calling thread and at most three pool threads, however many batches.
    EXPECT_LE(seen.size(), 4u);
}

// While every pool thread is busy with another batch, the helper slots of a new
// batch are never handed out: its caller runs them itself, so a worker that
// takes one job a call still sees every job done.
TEST(Workers, SlotsNoPoolThreadTakesAreRunByTheCaller) {
    WorkerLimit limit(4);
    std::mutex mutex;
    std::condition_variable changed;
    int blocked = 0;
    bool release = false;
    std::thread busy([&] {
        platform::runOnWorkers(4, [&] {
            std::unique_lock lock(mutex);
            ++blocked;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        });
    });
    {
        std::unique_lock lock(mutex);
        // Three pool threads and the other batch's own caller.
        changed.wait(lock, [&] { return blocked == 4; });
    }
    std::atomic<int> done{0};
    platform::runOnWorkers(4, [&] { done.fetch_add(1); });
    EXPECT_EQ(done.load(), 4);
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    busy.join();
}

// Deflated and stored AES entries, small and large, a traditional-encryption
// archive, and names that are missing, repeated or lie outside the folder.
class ZipBatch : public ::testing::TestWithParam<unsigned> {};

TEST_P(ZipBatch, GivesWhatSingleReadsGiveInTheOrderAsked) {
    WorkerLimit limit(GetParam());
    TempDir dir;
    std::vector<platform::ZipEntry> entries;
    std::vector<std::string> names;
    for (unsigned k = 1; k <= 20; ++k) {
        const std::string name = "7/f-" + std::to_string(k) + ".jpg";
        entries.push_back({name, noise(1000 + 7919 * k, k), k % 2 == 0});
        names.push_back(name);
    }
    entries.push_back({"7/data.json", {'{', '}'}, false});
    entries.push_back({"7/empty.txt", {}, false});
    ASSERT_TRUE(platform::writeZip(dir / "7.zip", entries, kPassword));
    ASSERT_TRUE(platform::writeZip(dir / "old.zip", entries, kPassword, false));

    // Failures in the middle and at both ends.
    names.insert(names.begin(), "7/missing.png");
    names.insert(names.begin() + 5, "7/data.json");
    names.insert(names.begin() + 9, "7/f-3.jpg");
    names.insert(names.begin() + 12, "f-1.jpg");
    names.push_back("7/empty.txt");
    names.push_back("7/also-missing.png");

    for (const std::string archive : {"7.zip", "old.zip"}) {
        const std::string path = dir / archive;
        std::vector<std::optional<Bytes>> single;
        for (const auto& name : names)
            single.push_back(platform::readZipEntry(path, name, kPassword));
        SharedLog log;
        const auto batch = platform::readZipEntries(path, names, kPassword);
        ASSERT_EQ(batch.size(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(batch[i], single[i]) << archive << " " << names[i];
        EXPECT_EQ(log.lines().size(), 3u) << archive;  // one per missing entry
        EXPECT_EQ(log.count("missing.png"), 2) << archive;
        EXPECT_EQ(log.count(kPassword), 0);
    }
}

TEST_P(ZipBatch, WrongPasswordAndMissingArchiveGiveNothingWithALineEach) {
    WorkerLimit limit(GetParam());
    TempDir dir;
    ASSERT_TRUE(platform::writeZip(dir / "7.zip", {{"a", {1}}, {"b", {2}}, {"c", {3}}}, kPassword));
    const std::vector<std::string> names{"a", "b", "c", "d", "a"};
    for (const auto& [path, password] :
         {std::pair{dir / "7.zip", std::string("wrong")}, std::pair{dir / "none.zip", kPassword}}) {
        SharedLog log;
        const auto batch = platform::readZipEntries(path, names, password);
        EXPECT_EQ(batch, std::vector<std::optional<Bytes>>(names.size())) << path;
        EXPECT_EQ(log.lines().size(), names.size()) << path;
    }
    EXPECT_TRUE(platform::readZipEntries(dir / "7.zip", {}, kPassword).empty());
}

INSTANTIATE_TEST_SUITE_P(Workers, ZipBatch, ::testing::Values(1u, 2u, 8u),
                         [](const auto& tp) { return std::to_string(tp.param) + "Workers"; });

// A picture with a pattern that depends on the seed, saved as PNG or JPEG.
Bytes picture(const TempDir& dir, int seed, bool jpeg) {
    const int w = 64 + 8 * seed, h = 48 + 4 * seed;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = static_cast<std::uint8_t>(x * seed);
            p[1] = static_cast<std::uint8_t>(y * 3 + seed);
            p[2] = static_cast<std::uint8_t>((x ^ y) + seed);
            p[3] = static_cast<std::uint8_t>(jpeg ? 255 : 128 + x);
        }
    const std::string path = dir / ("p" + std::to_string(seed) + (jpeg ? ".jpg" : ".png"));
    const int rc = jpeg ? IMG_SaveJPG(s, path.c_str(), 90) : IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Many JPEG and PNG decodes at once (run under the sanitizers of the debug
// build) give exactly the pixels of one decode at a time.
TEST(DecodeImages, ParallelDecodesEqualSingleOnes) {
    WorkerLimit limit(8);
    TempDir dir;
    std::vector<std::optional<Bytes>> pictures;
    for (int seed = 1; seed <= 12; ++seed) {
        pictures.push_back(picture(dir, seed, seed % 2 == 0));
        ASSERT_FALSE(pictures.back()->empty());
    }
    const std::size_t good = pictures.size();
    pictures.push_back(std::nullopt);               // its read failed: no line here
    pictures.push_back(Bytes{'n', 'o', 'p', 'e'});  // not a picture
    Bytes truncatedPng = *pictures[0];
    truncatedPng.resize(truncatedPng.size() / 3);
    pictures.push_back(truncatedPng);
    // The same bytes several times over, so the same decoder runs on many
    // threads at once.
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < good; ++i) pictures.push_back(pictures[i]);

    std::vector<std::optional<platform::Image>> single;
    for (const auto& p : pictures) single.push_back(p ? platform::decodeImage(*p) : std::nullopt);
    SharedLog log;
    const auto batch = platform::decodeImages(pictures);
    ASSERT_EQ(batch.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_EQ(batch[i].has_value(), single[i].has_value()) << i;
        if (!batch[i]) continue;
        EXPECT_EQ(batch[i]->width, single[i]->width) << i;
        EXPECT_EQ(batch[i]->height, single[i]->height) << i;
        EXPECT_TRUE(batch[i]->rgba == single[i]->rgba) << i;
    }
    EXPECT_FALSE(batch[good]);
    EXPECT_FALSE(batch[good + 1]);
    EXPECT_FALSE(batch[good + 2]);
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
