/*
 * Checks how ServiceScope installs services for as long as it lives. A scope takes a set of
 * pointers; the ones it names replace the current services, and the ones it leaves null are
 * inherited from the scope around it. The tests compare addresses returned by the default
 * accessors before, inside and after nested scopes, since identity shows which object is in force.
 * Scopes are meant to end innermost first, and the last test covers the other order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/clock/Clock.h"
#include "platform/device/DefaultDevice.h"
#include "platform/files/Files.h"
#include "platform/random/Random.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

TEST(Services, ANestedScopeOverridesWhatItNamesAndRestoresThePreviousOnEnd) {
    platform::MemoryStore outerStore, innerStore;
    platform::FakeClock outerClock(1000);
    platform::SeededRandom innerRandom(5);
    platform::Settings innerSettings;
    innerSettings.storeAppId = "inner.app";
    // Taken before any scope exists, so the end of the test can check for the very same objects.
    platform::KeyValueStore* const builtInStore = &platform::defaultStore();
    platform::Random* const builtInRandom = &platform::defaultRandom();
    {
        platform::ServiceScope outer({.store = &outerStore, .clock = &outerClock});
        EXPECT_EQ(&platform::defaultStore(), &outerStore);
        EXPECT_EQ(&platform::defaultClock(), &outerClock);
        // The outer scope names no random source, so the built-in one stays in force.
        EXPECT_EQ(&platform::defaultRandom(), builtInRandom);
        {
            platform::ServiceScope inner(
                {.store = &innerStore, .settings = &innerSettings, .random = &innerRandom});
            EXPECT_EQ(&platform::defaultStore(), &innerStore);
            EXPECT_EQ(&platform::defaultClock(), &outerClock);  // inherited
            EXPECT_EQ(&platform::defaultRandom(), &innerRandom);
            EXPECT_EQ(platform::currentSettings().storeAppId, "inner.app");
        }
        EXPECT_EQ(&platform::defaultStore(), &outerStore);
        EXPECT_EQ(&platform::defaultClock(), &outerClock);
        EXPECT_EQ(&platform::defaultRandom(), builtInRandom);
        EXPECT_NE(platform::currentSettings().storeAppId, "inner.app");
    }
    EXPECT_EQ(&platform::defaultStore(), builtInStore);
    EXPECT_NE(&platform::defaultClock(), &outerClock);
    // Outside a scope the current set holds no store, though defaultStore() still returns one: the
    // built-in store is a fallback and not an entry in the set.
    EXPECT_EQ(platform::currentServices().store, nullptr);
}

TEST(Services, TheRunsFileRootsHoldWhileItsScopeLivesAndNestedScopesKeepThem) {
    const std::string storageBefore = platform::storageRoot();
    const std::string resourcesBefore = platform::resourcesRoot();
    // One root ends in a slash and the other does not; the joined path below must still hold a
    // single slash.
    const platform::FileRoots run{.storage = "/run/data/", .resources = "/run/resources"};
    {
        platform::ServiceScope folders({.roots = &run});
        platform::MemoryStore store;
        // Naming only a store must not reset the roots set by the scope around it.
        platform::ServiceScope services({.store = &store});
        EXPECT_EQ(platform::storagePath("levels/3.zip"), "/run/data/levels/3.zip");
        EXPECT_EQ(platform::resourcesRoot(), "/run/resources");
    }
    EXPECT_EQ(platform::storageRoot(), storageBefore);
    EXPECT_EQ(platform::resourcesRoot(), resourcesBefore);
}

TEST(Services, EndingAScopeBeforeAnInnerOneIsLogged) {
    platform_test::LogRecorder log;
    platform::MemoryStore a, b;
    auto outer = std::make_unique<platform::ServiceScope>(platform::Services{.store = &a});
    auto inner = std::make_unique<platform::ServiceScope>(platform::Services{.store = &b});
    outer.reset();
    EXPECT_TRUE(log.contains("a scope ended while an inner one was alive"));
    // The inner scope stays in force although the one around it is gone.
    EXPECT_EQ(&platform::defaultStore(), &b);
    inner.reset();
    // Ending the inner scope must not bring back the store of the scope that ended earlier.
    EXPECT_EQ(platform::currentServices().store, nullptr);
}

}  // namespace
