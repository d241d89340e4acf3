#pragma once
// What a delivery test runs in: an engine on the headless backend with the
// delivery objects, a private storage folder of its own, a memory store, a
// device whose facts the test sets, and an HTTP client (the real one against a
// loopback server, or the scripted one) polled once a frame. The build's level
// server tree (build/<tree>/levelserver) is the reference every archive is
// checked against.
#include <functional>
#include <string>
#include <vector>

#include "app/RunContext.h"
#include "platform/http/HttpClient.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "tests/support/engine_harness.h"
#include "tests/support/net_FakeDevice.h"
#include "tests/support/temp_folder.h"

namespace deliverytest {

// The build's server tree, its hash list lines, and the archive of a level there.
std::string serverTree();
const std::vector<std::string>& treeHashLines();
std::string treeArchive(int level);
// The build's test authority and its loopback server certificate.
std::string caFile();
std::string caKeyFile();
std::string serverCertFile();
std::string serverKeyFile();

// A fresh folder below the system's temporary folder, removed with its contents.
using TempDir = testsupport::TempFolder;

class DeliveryWorld {
  public:
    // The client must outlive the world.
    explicit DeliveryWorld(platform::HttpClient& client);
    DeliveryWorld(const DeliveryWorld&) = delete;
    DeliveryWorld& operator=(const DeliveryWorld&) = delete;

    // Points the level server setting at `url` (and its CA file).
    void setServer(const std::string& url, const std::string& ca = caFile());
    // Puts the tree's archives of levels from..to into private storage (hard
    // links: quick, and a deleted or replaced archive leaves the tree alone).
    void linkArchives(int from, int to);
    std::string archive(int level) const;

    // Loads the scene "delivery"; with firstShowed the downloader starts at once.
    void start(bool firstShowed = true);
    // Runs frames until `done` holds or `wallSeconds` of real time have passed.
    // Frames follow the wall clock while a request is in flight, so game-clock
    // time-outs meet the server in real seconds; otherwise they run at full speed.
    bool runUntil(const std::function<bool()>& done, double wallSeconds);
    bool runUntilLogged(const std::string& fragment, double wallSeconds);

    // Levels whose archive is missing or does not match the tree's hash line.
    std::vector<int> invalidArchives() const;
    // Temporary files left in the levels folder.
    int temporaryFiles() const;

    bool logged(const std::string& fragment) const { return h.logged(fragment); }
    int countLogged(const std::string& fragment) const;
    std::string logText() const;

    // Whether runUntil follows the wall clock while a request is in flight
    // (real servers); a scripted client needs no pacing.
    bool paced = true;

    TempDir storage;
    nettest::FakeDevice device;
    platform::MemoryStore store;
    platform::Settings settings;
    platform::HttpClient& client;

  private:
    platform::ServiceScope scope_;

  public:
    // Declared last: they go first, before the services their components used.
    enginetest::EngineHarness h;
    // A fresh game context (delivery flags cleared) on the harness's engine.
    app::RunContext run{h.engine};
};

}  // namespace deliverytest
