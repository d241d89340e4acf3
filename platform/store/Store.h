#pragma once
// The persistent key-value store of 32-bit integers and floats that holds the
// player's progress and settings.
//
// - A read names a key and a default; the default comes back while the key is
//   absent, and also when the key holds the other kind (an int read of a key
//   written as float gives the default, and the other way round).
// - A write is visible to every later read at once. With the SQLite store it is
//   also on disk when the call returns: a process killed right after keeps it.
// - Nothing throws. A damaged database file is moved aside (and logged) and a
//   fresh one started; one that cannot be written is still read, and new values
//   are kept in memory (one log line) until it can be written again.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace platform {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual std::int32_t getInt(std::string_view key, std::int32_t def) = 0;
    virtual float getFloat(std::string_view key, float def) = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    // True when the key holds a value of either kind.
    virtual bool hasKey(std::string_view key) = 0;
    // Erases every key.
    virtual void deleteAll() = 0;
};

// Keeps values in memory only; for tests of code that uses the store.
class MemoryStore final : public KeyValueStore {
  public:
    std::int32_t getInt(std::string_view key, std::int32_t def) override;
    float getFloat(std::string_view key, float def) override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    bool hasKey(std::string_view key) override;
    void deleteAll() override;

    struct Value {
        bool isFloat = false;
        std::int32_t i = 0;
        float f = 0;
    };
    // The key's value of either kind; nothing while it is absent.
    std::optional<Value> find(std::string_view key);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
};

// The values an integer key may hold, both ends included.
struct IntRange {
    std::int32_t lo = 0, hi = 0;
    // What a stored value outside the range reads as; the nearer end when empty.
    std::optional<std::int32_t> outside;
};
// The range of a key, or nothing for a key whose every value is valid.
using IntRangeOf = std::function<std::optional<IntRange>(std::string_view key)>;

// Reads through another store, and reads a stored integer outside its key's
// range as the nearest valid one (or the range's `outside` value), with one log
// line per key and value. What the store holds is not changed by a read, and a
// key that is absent still reads as the caller's default, whatever it is.
// Writes pass through as they are.
class RangedStore final : public KeyValueStore {
  public:
    RangedStore(KeyValueStore& inner, IntRangeOf rangeOf)
        : inner_(inner), rangeOf_(std::move(rangeOf)) {}

    std::int32_t getInt(std::string_view key, std::int32_t def) override;
    float getFloat(std::string_view key, float def) override { return inner_.getFloat(key, def); }
    void setInt(std::string_view key, std::int32_t value) override { inner_.setInt(key, value); }
    void setFloat(std::string_view key, float value) override { inner_.setFloat(key, value); }
    bool hasKey(std::string_view key) override { return inner_.hasKey(key); }
    void deleteAll() override { inner_.deleteAll(); }

  private:
    KeyValueStore& inner_;
    IntRangeOf rangeOf_;
    std::mutex mutex_;
    std::set<std::pair<std::string, std::int32_t>> logged_;
};

// The store in an SQLite database file (created with its folder when missing).
// Always returns a working store; see the notes at the top for failures. `vfs`
// names an SQLite file layer other than the default (tests inject I/O faults).
std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path, const char* vfs = nullptr);

// The store the game reads and writes: the one of the innermost ServiceScope
// (platform/services/Services.h); a process-wide MemoryStore outside them.
KeyValueStore& defaultStore();

}  // namespace platform
