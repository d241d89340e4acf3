/*
 * Checks the key-value stores. A shared suite asks the same behaviour of the SQLite and the
 * in-memory store, and separate tests cover what only a file can show: reopening, values planted
 * by another program, a process killed after a write, a corrupt file and a locked database.
 * RangedStore is tested as a wrapper that corrects integers on reading. Persistence is shown by
 * closing the store and opening it again on the same path, since a value read through the same
 * object might come from memory.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "tests/platform/PlatformTestSupport.h"

using platform::KeyValueStore;
using platform_test::LogRecorder;
using platform_test::TempDir;

namespace {

// The same behaviour is asked of the SQLite store and of the in-memory one.
struct StoreKind {
    friend void PrintTo(const StoreKind& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // The in-memory kind ignores the path.
    std::function<std::unique_ptr<KeyValueStore>(const std::string& path)> open;
};

class AnyStore : public ::testing::TestWithParam<StoreKind> {
  protected:
    TempDir dir;
    // Declared after dir on purpose: the folder exists before the store opens, and the store is
    // destroyed before the folder is removed.
    std::unique_ptr<KeyValueStore> store = GetParam().open(dir / "prefs.db");
};

TEST_P(AnyStore, ReadsGiveTheDefaultUntilWrittenThenTheValue) {
    EXPECT_EQ(store->getInt("level_1_lock", 1), 1);
    // The read above must not have created the key.
    EXPECT_FALSE(store->hasKey("level_1_lock"));
    store->setInt("level_1_lock", 0);
    store->setInt("countHints", -7);
    store->setFloat("canvasScale", 0.25f);
    // The stored 0 has to win over the default 1, so zero is not taken for absent.
    EXPECT_EQ(store->getInt("level_1_lock", 1), 0);
    EXPECT_EQ(store->getInt("countHints", 0), -7);
    EXPECT_EQ(store->getFloat("canvasScale", -1.0f), 0.25f);
    EXPECT_TRUE(store->hasKey("level_1_lock"));
    store->setInt("countHints", 2);
    EXPECT_EQ(store->getInt("countHints", 0), 2);
}

TEST_P(AnyStore, AKeyOfTheOtherKindReadsAsItsDefault) {
    store->setInt("asInt", 7);
    store->setFloat("asFloat", 1.5f);
    // The default is returned instead of a converted 7.0, yet hasKey below answers true for a key
    // of either kind.
    EXPECT_EQ(store->getFloat("asInt", -1.0f), -1.0f);
    EXPECT_EQ(store->getInt("asFloat", -1), -1);
    EXPECT_TRUE(store->hasKey("asInt"));
    EXPECT_TRUE(store->hasKey("asFloat"));
    // Rewriting a key with the other kind replaces it.
    store->setFloat("asInt", 2.5f);
    EXPECT_EQ(store->getInt("asInt", -1), -1);
    EXPECT_EQ(store->getFloat("asInt", 0.0f), 2.5f);
}

TEST_P(AnyStore, DeleteAllErasesEveryKey) {
    store->setInt("a", 1);
    store->setFloat("b", 2.0f);
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getInt("a", 9), 9);
    // The store has to stay usable after being emptied.
    store->setInt("a", 3);
    EXPECT_EQ(store->getInt("a", 9), 3);
}

// Each AnyStore test runs once per kind, so a new kind of store gets the whole suite by adding one
// entry here.
INSTANTIATE_TEST_SUITE_P(
    Stores, AnyStore,
    ::testing::Values(StoreKind{"Sqlite",
                                [](const std::string& p) { return platform::openSqliteStore(p); }},
                      StoreKind{"Memory",
                                [](const std::string&) -> std::unique_ptr<KeyValueStore> {
                                    return std::make_unique<platform::MemoryStore>();
                                }}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(SqliteStore, ValuesAndKindsSurviveAReopen) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    // Quotes and SQL in a key are only text.
    const std::string oddKey = "it's\"; DROP TABLE kv; --";
    {
        auto store = platform::openSqliteStore(path);
        store->setInt("level_7_score", 51);
        store->setInt("big", INT32_MIN);
        // Not exact in binary, but a float widened to a double and narrowed again keeps its value,
        // so the exact comparison below is valid.
        store->setFloat("canvasScale", 0.123456f);
        store->setInt(oddKey, 5);
        store->setInt("gone", 1);
    }
    {
        // Opening an existing file must keep its contents, and the second write has to replace the
        // first value.
        auto store = platform::openSqliteStore(path);
        store->setInt("gone", 2);
    }
    auto store = platform::openSqliteStore(path);
    EXPECT_EQ(store->getInt("level_7_score", -1), 51);
    EXPECT_EQ(store->getInt("big", 0), INT32_MIN);
    EXPECT_EQ(store->getFloat("canvasScale", -1.0f), 0.123456f);
    EXPECT_EQ(store->getInt("canvasScale", -1), -1);
    EXPECT_EQ(store->getInt(oddKey, 0), 5);
    EXPECT_EQ(store->getInt("gone", 0), 2);

    store->deleteAll();
    // Closes the file first, so the next open shows that the deletion reached the disk.
    store.reset();
    store = platform::openSqliteStore(path);
    EXPECT_FALSE(store->hasKey("level_7_score"));
    EXPECT_FALSE(store->hasKey(oddKey));
}

// Values written into the file by something else than the store.
TEST(SqliteStore, PlantedValuesBeyondTheKindsReadAsTheNearestBoundWithOneLine) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    // Opened and closed at once just to create the file with its kv table.
    platform::openSqliteStore(path).reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The columns are the key, its kind (0 for an integer, 1 for a float) and the value. SQLite
    // integers have 64 bits, so the table can hold numbers that getInt cannot return.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv VALUES('huge', 0, 1000000000000000000),"
                           "('tiny', 0, -1000000000000000000), ('edge', 0, 2147483647),"
                           "('far', 1, 1e300)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogRecorder logs;
    auto store = platform::openSqliteStore(path);
    // Plain truncation of 1000000000000000000 would give -1486618624.
    EXPECT_EQ(store->getInt("huge", 0), INT32_MAX);  // not its low 32 bits
    EXPECT_EQ(store->getInt("tiny", 0), INT32_MIN);
    EXPECT_EQ(store->getInt("edge", 0), INT32_MAX);
    // 1e300 lies far above the largest float, about 3.4e38.
    EXPECT_EQ(store->getFloat("far", 0), std::numeric_limits<float>::infinity());
    // The two lines are for huge and tiny; edge equals the upper bound exactly and passes without
    // one.
    EXPECT_EQ(logs.count("beyond a 32-bit integer"), 2) << ::testing::PrintToString(logs.lines());
    EXPECT_EQ(logs.count("store: huge holds 1000000000000000000, beyond a 32-bit integer; read "
                         "as 2147483647"),
              1);
}

TEST(RangedStore, StoredValuesOutsideTheirRangeReadAsTheNearestValidOne) {
    platform::MemoryStore inner;
    platform::RangedStore store(inner,
                                [](std::string_view key) -> std::optional<platform::IntRange> {
                                    // The third member is the value to read when the stored one is
                                    // out of range; without it the nearest bound is used. So a
                                    // count of 1 << 30 reads as 99, while a flag of 7 reads as 0
                                    // and not as the nearer 1.
                                    if (key == "count")
                                        return platform::IntRange{0, 99, std::nullopt};
                                    if (key == "flag") return platform::IntRange{0, 1, 0};
                                    // A key without a range passes through unchanged, as "free"
                                    // does with -7.
                                    return std::nullopt;
                                });
    struct Case {
        const char* key;
        std::int32_t stored, def, reads;
        bool logged;
    };
    // The defaults are chosen to differ from the result where it matters: a flag of 7 with default
    // 1 still reads 0, so the replacement does not come from the caller.
    const Case cases[] = {
        {"count", -5, 0, 0, true},   {"count", 1 << 30, 0, 99, true},
        {"count", 42, 0, 42, false}, {"count", -1, -1, 0, true},  // a stored -1 is a value
        {"flag", 7, 1, 0, true},     {"flag", -3, 1, 0, true},
        {"flag", 1, 0, 1, false},    {"free", -7, 0, -7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // Written past the wrapper, so only its read path is under test.
        inner.setInt(c.key, c.stored);
        LogRecorder logs;
        EXPECT_EQ(store.getInt(c.key, c.def), c.reads);
        // Two reads of one bad value give one line. The next bad value under the same key must be
        // logged again, as with count at -5 and then 1 << 30, so remembering the key alone would
        // not do.
        EXPECT_EQ(store.getInt(c.key, c.def), c.reads);  // once logged is enough
        EXPECT_EQ(logs.lines().size(), c.logged ? 1u : 0u)
            << ::testing::PrintToString(logs.lines());
        EXPECT_EQ(inner.getInt(c.key, c.def), c.stored);  // a read changes nothing stored
    }
    // An absent key, or one of the other kind, reads as the caller's default,
    // even when the default lies outside the range.
    inner.deleteAll();
    // Replaces the kind of the key, so the integer read below finds no value to check against the
    // range.
    inner.setFloat("flag", 0.5f);
    LogRecorder logs;
    EXPECT_EQ(store.getInt("count", -1), -1);
    EXPECT_EQ(store.getInt("flag", 5), 5);
    EXPECT_TRUE(logs.lines().empty());
}

TEST(SqliteStore, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    TempDir dir;
    // The folder "sub" does not exist before the first trial; opening the store has to create it.
    const std::string path = dir / "sub/prefs.db";
    // Every trial writes a different value under the same keys, so one left over from the trial
    // before cannot pass.
    for (int trial = 0; trial < 5; ++trial) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child dies by SIGKILL, which cannot be caught: no destructor or exit handler runs,
        // and a store that saved only on closing would lose both values.
        if (child == 0) {
            auto store = platform::openSqliteStore(path);
            store->setInt("trial", trial);
            store->setFloat("trialFloat", static_cast<float>(trial) + 0.5f);
            ::raise(SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        // The parent opens the file only after the child is gone. The status checks below prove
        // that the signal ended it, not an earlier crash or a normal exit.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
        auto store = platform::openSqliteStore(path);
        EXPECT_EQ(store->getInt("trial", -1), trial);
        EXPECT_EQ(store->getFloat("trialFloat", -1.0f), static_cast<float>(trial) + 0.5f);
    }
}

TEST(SqliteStore, ABrokenFileIsMovedAsideAndAFreshStoreSavesAgain) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    // Does not start with the SQLite file header, so it cannot be opened as a database.
    const std::string garbage(8192, 'x');
    platform_test::writeText(path, garbage);
    LogRecorder logs;
    auto store = platform::openSqliteStore(path);
    EXPECT_EQ(logs.count("moved aside as " + path + ".corrupt-1"), 1);
    EXPECT_EQ(store->getInt("countHints", 5), 5);
    store->setInt("countHints", 4);
    EXPECT_EQ(store->getInt("countHints", 5), 4);
    store.reset();
    // The damaged file keeps its bytes under the new name, so nothing is lost by starting afresh.
    EXPECT_EQ(platform_test::readText(path + ".corrupt-1"), garbage);
    store = platform::openSqliteStore(path);
    EXPECT_EQ(store->getInt("countHints", 5), 4);
}

TEST(SqliteStore, ABusyDatabaseLogsTheWriteAndKeepsTheValueForTheRun) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    auto store = platform::openSqliteStore(path);
    store->setInt("saved", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection holds the lock on the file, so the write
    // below fails as busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogRecorder logs;
        store->setInt("unsaved", 2);
        EXPECT_TRUE(logs.contains("store: cannot save unsaved"));
    }
    // Answered although the save failed, and while the other connection still holds its lock.
    EXPECT_EQ(store->getInt("unsaved", 0), 2);
    EXPECT_EQ(store->getInt("saved", 0), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Once the lock is released, writes reach the file again through the same store. Whether
    // "unsaved" gets there as well is not checked here.
    store->setInt("later", 3);
    store.reset();
    store = platform::openSqliteStore(path);
    EXPECT_EQ(store->getInt("saved", 0), 1);
    EXPECT_EQ(store->getInt("later", 0), 3);
}

TEST(DefaultStore, IsAMemoryStoreUntilOneIsInstalled) {
    // Goes to the built-in store of the process, so the key stays there after this test ends.
    platform::defaultStore().setInt("x", 1);
    platform::MemoryStore mine;
    {
        platform::ServiceScope scope({.store = &mine});
        // The installed store replaces the built-in one entirely; a key it lacks is not looked up
        // behind it.
        EXPECT_FALSE(platform::defaultStore().hasKey("x"));
        platform::defaultStore().setInt("y", 2);
        EXPECT_EQ(mine.getInt("y", 0), 2);
    }
    EXPECT_EQ(platform::defaultStore().getInt("x", 0), 1);
}

}  // namespace
