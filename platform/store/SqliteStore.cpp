// The store on SQLite: one table kv(key, kind, value), WAL journal with
// synchronous=NORMAL, and one autocommit upsert per write. In WAL mode a commit
// is in the operating system's hands when the statement returns, so a killed
// process keeps every write it made; only a power cut may lose the last ones.
//
// Every value is also kept in memory, loaded once at open: reads never touch the
// database, and a database that fails (busy, broken, disk full) costs durability
// only, never the values of the running game.
//
// At open:
// - a file that is not a sound store of ours (random bytes, a damaged page, a
//   table of another shape) is moved aside as "<name>.corrupt-<n>", with a log
//   line, and a fresh store takes its place, so the player saves again;
// - a store that cannot be written (read-only folder, disk full) is still read,
//   so earlier progress shows, and new values stay in memory.
// A write that fails is logged once ("kept in memory") until writing works
// again; then every value not yet on disk is written first. Each value that
// reaches the disk is logged as "store: saved KEY = VALUE".
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace platform {
namespace {

constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
// A busy database blocks the main thread at most this long per statement.
constexpr int kBusyTimeoutMs = 250;

enum class Opened { Ok, Corrupt, Unwritable };

bool isCorruption(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// The file name as an SQLite URI path: '%', '?' and '#' are escaped.
std::string uriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            out += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// A stored integer beyond 32 bits (the file was edited) reads as the nearer
// 32-bit bound, not as its low 32 bits, with one log line.
std::int32_t toInt32(std::string_view key, sqlite3_int64 stored) {
    constexpr auto kLo = std::numeric_limits<std::int32_t>::min();
    constexpr auto kHi = std::numeric_limits<std::int32_t>::max();
    if (stored >= kLo && stored <= kHi) return static_cast<std::int32_t>(stored);
    const std::int32_t read = stored < kLo ? kLo : kHi;
    log("store: " + printableForLog(key) + " holds " + std::to_string(stored) +
        ", beyond a 32-bit integer; read as " + std::to_string(read));
    return read;
}

// A stored real beyond the float range reads as an infinity of its sign (a
// plain conversion would be undefined); readers check the values they need.
float toFloat(double stored) {
    if (std::isfinite(stored) && std::fabs(stored) > std::numeric_limits<float>::max())
        return stored < 0 ? -std::numeric_limits<float>::infinity()
                          : std::numeric_limits<float>::infinity();
    return static_cast<float>(stored);
}

class SqliteStore final : public KeyValueStore {
  public:
    SqliteStore(std::string path, const char* vfs) : path_(std::move(path)), vfs_(vfs) {
        Opened opened = open();
        if (opened == Opened::Corrupt) {
            close();
            moveAside();
            cache_.deleteAll();
            opened = open();
        }
        if (opened != Opened::Ok) {
            close();
            readOnly();
        }
    }
    // A last try for values a failing disk kept in memory.
    ~SqliteStore() override {
        {
            std::lock_guard lock(mutex_);
            if (db_ && (!unsaved_.empty() || deletePending_)) flush();
        }
        close();
    }

    std::int32_t getInt(std::string_view key, std::int32_t def) override {
        return cache_.getInt(key, def);
    }
    float getFloat(std::string_view key, float def) override { return cache_.getFloat(key, def); }
    bool hasKey(std::string_view key) override { return cache_.hasKey(key); }

    void setInt(std::string_view key, std::int32_t value) override {
        std::lock_guard lock(mutex_);
        cache_.setInt(key, value);
        unsaved_.emplace(key);
        flush();
    }

    void setFloat(std::string_view key, float value) override {
        std::lock_guard lock(mutex_);
        cache_.setFloat(key, value);
        unsaved_.emplace(key);
        flush();
    }

    void deleteAll() override {
        std::lock_guard lock(mutex_);
        cache_.deleteAll();
        unsaved_.clear();
        deletePending_ = true;
        flush();
    }

  private:
    // Opens, sets up and loads the database; on failure says which kind.
    Opened open() {
        std::error_code ec;
        const auto parent = std::filesystem::path(path_).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);

        int rc =
            sqlite3_open_v2(path_.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs_);
        if (rc != SQLITE_OK) return failed(rc, "cannot open");
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK ||
            (rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
            (rc = exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER NOT "
                       "NULL, value NOT NULL) WITHOUT ROWID")) != SQLITE_OK)
            return failed(rc, "cannot set up");
        if (const Opened checked = check(); checked != Opened::Ok) return checked;
        if (const Opened loaded = load(); loaded != Opened::Ok) return loaded;
        if ((rc = sqlite3_prepare_v3(db_,
                                     "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
                                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                                     "value = excluded.value",
                                     -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) !=
                SQLITE_OK ||
            (rc = sqlite3_prepare_v3(db_, "DELETE FROM kv", -1, SQLITE_PREPARE_PERSISTENT,
                                     &deleteAll_, nullptr)) != SQLITE_OK)
            return failed(rc, "cannot prepare statements for");
        return Opened::Ok;
    }

    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    // A damaged page may lie where no read of the table goes.
    Opened check() {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
        std::string verdict;
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (const auto* text = sqlite3_column_text(stmt, 0))
                verdict = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW) return failed(rc, "cannot check");
        if (verdict != "ok") return Opened::Corrupt;
        return Opened::Ok;
    }

    // Fills the cache from the table. A table of another shape counts as damage.
    Opened load() {
        sqlite3_stmt* select = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM kv", -1, &select, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(select);
            if ((rc & 0xff) == SQLITE_ERROR) return Opened::Corrupt;  // not our columns
            return failed(rc, "cannot read");
        }
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(select, 0);
            const int len = sqlite3_column_bytes(select, 0);
            const std::string_view key(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(len));
            if (sqlite3_column_int(select, 1) == kKindFloat)
                cache_.setFloat(key, toFloat(sqlite3_column_double(select, 2)));
            else
                cache_.setInt(key, toInt32(key, sqlite3_column_int64(select, 2)));
        }
        sqlite3_finalize(select);
        if (rc != SQLITE_DONE) {
            cache_.deleteAll();
            return failed(rc, "cannot read");
        }
        return Opened::Ok;
    }

    Opened failed(int rc, const char* what) {
        if (isCorruption(rc)) return Opened::Corrupt;
        why_ = std::string(what) + " " + path_ + ": " +
               (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        return Opened::Unwritable;
    }

    // Keeps the damaged file (and its journal) for whoever wants to look at it.
    void moveAside() {
        std::error_code ec;
        std::string aside;
        for (int n = 1;; ++n) {
            aside = path_ + ".corrupt-" + std::to_string(n);
            if (!std::filesystem::exists(aside, ec)) break;
        }
        std::filesystem::rename(path_, aside, ec);
        if (ec) {
            log("store: " + path_ + " is damaged and cannot be moved aside (" + ec.message() +
                "); it is replaced by a fresh store");
            std::filesystem::remove(path_, ec);
        } else {
            log("store: " + path_ + " is damaged; moved aside as " + aside +
                " and a fresh store is started");
        }
        std::filesystem::rename(path_ + "-wal", aside + "-wal", ec);
        std::filesystem::remove(path_ + "-shm", ec);
    }

    // The values already on disk, read without writing anything: as it is,
    // then, when even that needs a write (a journal to set up), as an immutable
    // file. New values stay in memory.
    void readOnly() {
        log("store: " + why_ +
            "; earlier progress is read, new progress is kept in memory for "
            "this run");
        cache_.deleteAll();
        const std::string uri = "file:" + uriPath(path_);
        for (const std::string& name : {uri + "?mode=ro", uri + "?immutable=1"}) {
            if (!std::filesystem::exists(path_)) break;
            const int rc =
                sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs_);
            const bool read = rc == SQLITE_OK && load() == Opened::Ok;
            close();
            if (read) break;
        }
        writable_ = false;
    }

    // Writes what is not on disk yet: a pending deletion, then every unsaved key.
    void flush() {
        if (!writable_) return;
        if (deletePending_) {
            if (!step(deleteAll_, "every key")) return;
            deletePending_ = false;
            log("store: deleted every key");
        }
        for (auto it = unsaved_.begin(); it != unsaved_.end();) {
            if (!save(*it)) return;
            it = unsaved_.erase(it);
        }
        if (failing_) {
            failing_ = false;
            log("store: " + path_ + " is written again");
        }
    }

    bool save(const std::string& key) {
        const auto value = cache_.find(key);
        if (!value) return true;  // erased since
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string shown;
        if (value->isFloat) {
            sqlite3_bind_int(upsert_, 2, kKindFloat);
            sqlite3_bind_double(upsert_, 3, static_cast<double>(value->f));
            shown = std::to_string(value->f);
        } else {
            sqlite3_bind_int(upsert_, 2, kKindInt);
            sqlite3_bind_int(upsert_, 3, value->i);
            shown = std::to_string(value->i);
        }
        if (!step(upsert_, key)) return false;
        log("store: saved " + printableForLog(key) + " = " + shown);
        return true;
    }

    bool step(sqlite3_stmt* stmt, std::string_view what) {
        const int rc = sqlite3_step(stmt);
        const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc == SQLITE_DONE) return true;
        if (!failing_) {
            failing_ = true;
            log("store: cannot save " + printableForLog(what) + " to " + path_ + ": " + error +
                "; new progress is kept in memory until it can be written");
        }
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
    const char* vfs_;
    std::string why_;  // why the store could not be opened for writing
    std::mutex mutex_;
    MemoryStore cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool writable_ = true;
    bool failing_ = false;        // the last write failed; its line is logged
    bool deletePending_ = false;  // deleteAll has not reached the disk
    std::set<std::string, std::less<>> unsaved_;
};

}  // namespace

std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path, const char* vfs) {
    return std::make_unique<SqliteStore>(path, vfs);
}

}  // namespace platform
