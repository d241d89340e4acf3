// The game's run installs its services only while they live: whatever way it
// ends, the services in force before it are in force again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/device/DefaultDevice.h"
#include "platform/files/Files.h"
#include "platform/http/DefaultHttp.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "tests/support/log_recorder.h"
#include "tests/support/net_FakeDevice.h"
#include "tests/support/net_FakeHttpClient.h"
#include "tests/support/temp_folder.h"

namespace {

// Sets an environment variable while alive.
class EnvVar {
  public:
    // Copies the old value into a string, because the pointer from getenv may no longer hold once
    // setenv has run. The name is kept as a bare pointer and must outlive the object, as a literal
    // does.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(GameServices, EveryEndOfARunBringsBackTheServicesInForceBeforeIt) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        // The window can't open: the run ends after its services were made.
        {"no window", {"--frames", "1"}, 1},
        {"missing settings", {"--headless", "--settings", "/nonexistent/s.json"}, 2},
        {"unknown scene", {"--headless", "--scene", "nowhere"}, 2},
        {"a full run", {"--headless", "--frames", "3"}, 0},
    };
    // Holds for all the cases, but only the first runs without --headless and so needs a window.
    const EnvVar noVideo("SDL_VIDEODRIVER", "no_such_driver");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder data("ho-app-services");
        testsupport::LogRecorder log;
        platform::MemoryStore store;
        nettest::FakeDevice device;
        nettest::FakeHttpClient http;
        platform::Settings settings;
        // A marker that tells these settings from the ones the run loads for itself.
        settings.storeAppId = "outer.app";
        const std::string oldRoot = platform::storageRoot();
        // Declared after the fakes it points to, so it is destroyed before them and never leaves a
        // dangling service in force.
        platform::ServiceScope outer(
            {.store = &store, .device = &device, .http = &http, .settings = &settings});

        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", data.path()});
        auto parsed = app::parseCommandLine(args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(app::runGame(*parsed.options), c.status);

        // Compared by address: the very same objects must be back, not merely equal ones.
        EXPECT_EQ(&platform::defaultStore(), &store);
        EXPECT_EQ(&platform::defaultDevice(), &device);
        EXPECT_EQ(&platform::defaultHttpClient(), &http);
        EXPECT_EQ(platform::currentSettings().storeAppId, "outer.app");
        // The storage root is not among the services given to the scope, so it is put back by
        // hand; the next case must not start out with this one's temporary folder, which is about
        // to go.
        platform::setStorageRoot(oldRoot);
    }
}

}  // namespace
