// The store on SQLite: one table kv(key, kind, value), WAL journal with
// synchronous=NORMAL, and one autocommit upsert per write. In WAL mode a commit
// is in the operating system's hands when the statement returns, so a killed
// process keeps every write it made; only a power cut may lose the last ones.
//
// Every value is also kept in memory, loaded once at open: reads never touch the
// database, and a database that fails (busy, broken, disk full) costs durability
// only, never the values of the running game.
#include <sqlite3.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace platform {
namespace {

constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
// A busy database blocks the main thread at most this long per statement.
constexpr int kBusyTimeoutMs = 250;

class SqliteStore final : public KeyValueStore {
  public:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {
        if (!open()) close();
    }
    ~SqliteStore() override { close(); }

    std::int32_t getInt(std::string_view key, std::int32_t def) override {
        return cache_.getInt(key, def);
    }
    float getFloat(std::string_view key, float def) override { return cache_.getFloat(key, def); }
    bool hasKey(std::string_view key) override { return cache_.hasKey(key); }

    void setInt(std::string_view key, std::int32_t value) override {
        std::lock_guard lock(mutex_);
        cache_.setInt(key, value);
        if (!db_) return;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, kKindInt);
        sqlite3_bind_int(upsert_, 3, value);
        finishWrite(upsert_, key);
    }

    void setFloat(std::string_view key, float value) override {
        std::lock_guard lock(mutex_);
        cache_.setFloat(key, value);
        if (!db_) return;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, kKindFloat);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
        finishWrite(upsert_, key);
    }

    void deleteAll() override {
        std::lock_guard lock(mutex_);
        cache_.deleteAll();
        if (db_) finishWrite(deleteAll_, "every key");
    }

  private:
    bool open() {
        std::error_code ec;
        const auto parent = std::filesystem::path(path_).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);

        if (sqlite3_open_v2(path_.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            return fail("cannot open");
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(db_,
                         "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER NOT "
                         "NULL, value NOT NULL) WITHOUT ROWID",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            return fail("cannot set up");
        }
        if (!load()) return false;
        if (sqlite3_prepare_v3(db_,
                               "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                               "value = excluded.value",
                               -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db_, "DELETE FROM kv", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                               nullptr) != SQLITE_OK) {
            return fail("cannot prepare statements for");
        }
        return true;
    }

    bool load() {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM kv", -1, &select, nullptr) !=
            SQLITE_OK) {
            return fail("cannot read");
        }
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(select, 0);
            const int len = sqlite3_column_bytes(select, 0);
            const std::string_view key(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(len));
            if (sqlite3_column_int(select, 1) == kKindFloat)
                cache_.setFloat(key, static_cast<float>(sqlite3_column_double(select, 2)));
            else
                cache_.setInt(key, sqlite3_column_int(select, 2));
        }
        sqlite3_finalize(select);
        if (rc != SQLITE_DONE) {
            cache_.deleteAll();
            return fail("cannot read");
        }
        return true;
    }

    void finishWrite(sqlite3_stmt* stmt, std::string_view what) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            log("store: cannot save " + std::string(what) + " to " + path_ + ": " +
                sqlite3_errmsg(db_) + " (kept in memory for this run)");
        }
        sqlite3_reset(stmt);
    }

    bool fail(const char* what) {
        log(std::string("store: ") + what + " " + path_ + ": " +
            (db_ ? sqlite3_errmsg(db_) : "out of memory") +
            "; values are kept in memory for this run");
        return false;
    }

    void close() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(deleteAll_);
        upsert_ = deleteAll_ = nullptr;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

    std::string path_;
    std::mutex mutex_;
    MemoryStore cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace

std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path) {
    return std::make_unique<SqliteStore>(path);
}

}  // namespace platform
