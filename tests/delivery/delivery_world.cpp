/*
 * Sets up the world a delivery test runs in and drives its frames until a condition holds or real
 * time runs out. The constructor installs the services and the storage root, then adds a system
 * that polls the HTTP client and registers the delivery scene. A test then fills storage and
 * settings, calls start, and runs frames. The results are judged from the harness's log and by
 * comparing the stored archives with the hash list of the build's server tree.
 */
#include "tests/delivery/delivery_world.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/delivery/DeliveryObjects.h"
#include "game/delivery/Downloader.h"
#include "game/delivery/InternetChecker.h"
#include "platform/device/DefaultDevice.h"
#include "platform/files/Files.h"
#include "platform/http/DefaultHttp.h"
#include "platform/settings/Settings.h"
#include "platform/zip/Zip.h"

namespace deliverytest {
namespace {

namespace fs = std::filesystem;

std::string binaryDir() {
    return HO_TEST_BINARY_DIR;
}

// Polls the client at the start of every frame, as the game does.
class Pump : public engine::FrameSystem {
  public:
    explicit Pump(platform::HttpClient& c) : client_(c) {}
    // Polling before the update lets components see a finished request in the same frame.
    void beforeUpdate(engine::Engine&) override { client_.poll(); }

  private:
    platform::HttpClient& client_;
};

}  // namespace

std::string serverTree() {
    return binaryDir() + "/levelserver";
}

const std::vector<std::string>& treeHashLines() {
    // Read once per process. Despite its name the list is read as plain text, and line i belongs
    // to level i + 1. If it cannot be opened the list is empty, and invalidArchives then reports
    // every level.
    static const std::vector<std::string> lines = [] {
        std::ifstream in(serverTree() + "/app-glimpa/fullHashes.zip", std::ios::binary);
        std::vector<std::string> out;
        std::string line;
        while (std::getline(in, line)) out.push_back(line);
        return out;
    }();
    return lines;
}

std::string treeArchive(int level) {
    return serverTree() + "/app-glimpa/" + std::to_string(level) + ".zip";
}

std::string caFile() {
    return binaryDir() + "/levelserver-tls/ca.pem";
}
std::string caKeyFile() {
    return binaryDir() + "/levelserver-tls/ca-key.pem";
}
std::string serverCertFile() {
    return binaryDir() + "/levelserver-tls/server.pem";
}
std::string serverKeyFile() {
    return binaryDir() + "/levelserver-tls/server-key.pem";
}

DeliveryWorld::DeliveryWorld(platform::HttpClient& c)
    : client(c), scope_(platform::Services{&store, &device, &client, &settings}) {
    platform::setStorageRoot(storage.path());
    // The result of a hash check outlives a world, so it is dropped here; otherwise a later test
    // would skip its own check.
    game::Downloader::forgetHashCheck();
    h.engine.addSystem(std::make_unique<Pump>(client));
    h.engine.scenes().registerScene("delivery", game::buildDeliveryScene);
}

void DeliveryWorld::setServer(const std::string& url, const std::string& ca) {
    settings.levelServerUrl = url;
    settings.levelServerCaFile = ca;
}

void DeliveryWorld::linkArchives(int from, int to) {
    fs::create_directories(storage / "levels");
    for (int level = from; level <= to; ++level) {
        std::error_code ec;
        fs::create_hard_link(treeArchive(level), archive(level), ec);
        // Hard links cannot cross file systems, so a temporary folder on another one gets copies.
        if (ec) fs::copy_file(treeArchive(level), archive(level), ec);
    }
}

std::string DeliveryWorld::archive(int level) const {
    return storage / ("levels/" + std::to_string(level) + ".zip");
}

void DeliveryWorld::start(bool firstShowed) {
    // Must be stored before the scene loads, since the downloader decides at its start whether to
    // run.
    if (firstShowed) store.setInt(game::keys::downloaderFirstShowed, 1);
    h.engine.scenes().loadScene("delivery");
}

bool DeliveryWorld::runUntil(const std::function<bool()>& done, double wallSeconds) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const auto limit = start + std::chrono::duration_cast<clock::duration>(
                                   std::chrono::duration<double>(wallSeconds));
    // The condition is tested before the first frame, so one that already holds returns true
    // without advancing the game clock.
    while (!done()) {
        if (clock::now() > limit) return false;
        const auto frameStart = clock::now();
        h.engine.loop().runFrame();
        if (paced && client.activeCount() > 0) {
            // 16667 microseconds is one frame at 60 a second. Sleeping until a point counted from
            // the frame's start takes the frame's own work into account.
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
        }
    }
    return true;
}

bool DeliveryWorld::runUntilLogged(const std::string& fragment, double wallSeconds) {
    return runUntil([&] { return h.logged(fragment); }, wallSeconds);
}

std::vector<int> DeliveryWorld::invalidArchives() const {
    std::vector<int> bad;
    const auto& lines = treeHashLines();
    for (int level = 1; level <= game::Level_Manager::getCountLevels(); ++level) {
        auto bytes = platform::readZipEntry(archive(level), "hash.txt",
                                            game::Level_Manager::getPasswordForZip());
        const std::size_t i = static_cast<std::size_t>(level - 1);
        // The order matters: the size test guards lines[i]. The whole entry must equal the line,
        // so even an extra newline counts as a mismatch.
        if (!bytes || i >= lines.size() || std::string(bytes->begin(), bytes->end()) != lines[i])
            bad.push_back(level);
    }
    return bad;
}

int DeliveryWorld::temporaryFiles() const {
    int n = 0;
    std::error_code ec;
    // With an error code a missing folder yields an empty range, so the count is 0 instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(storage / "levels", ec))
        n += platform::isTemporaryFileName(e.path().filename().string());
    return n;
}

int DeliveryWorld::countLogged(const std::string& fragment) const {
    int n = 0;
    // Counts log lines, not occurrences: a line holding the fragment twice adds one.
    for (const auto& l : h.logLines()) n += l.find(fragment) != std::string::npos;
    return n;
}

std::string DeliveryWorld::logText() const {
    std::ostringstream out;
    for (const auto& l : h.logLines()) out << l << "\n";
    return out.str();
}

}  // namespace deliverytest
