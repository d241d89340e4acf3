// Costs of the store and the ZIP reader against the bare libraries they wrap.
#include <openssl/evp.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Figures.h"
#include "platform/crypto/Crypto.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "platform/zip/Zip.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder in the temporary folder; both sides of a ratio use the same one,
// so they write to the same file system.
struct BenchDir {
    BenchDir() {
        // mkdtemp overwrites the six X's in the string's own buffer, so tmpl itself holds the name
        // of the new folder afterwards.
        std::string tmpl = (fs::temp_directory_path() / "ho-bench-platform-XXXXXX").string();
        path = ::mkdtemp(tmpl.data()) ? tmpl : fs::temp_directory_path().string();
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

// Made on the first call and shared by the benchmarks that write files; the static's destructor
// removes the folder at normal program exit.
BenchDir& benchDir() {
    static BenchDir dir;
    return dir;
}

// The keys a game writes: level scores.
const std::vector<std::string>& keys() {
    // Built once, so after the first call the timed loops pay only for the lookup, and references
    // to the keys stay valid for the whole run.
    static const std::vector<std::string> k = [] {
        std::vector<std::string> v;
        for (int i = 1; i <= 120; ++i) v.push_back("level_" + std::to_string(i) + "_score");
        return v;
    }();
    return k;
}

void BM_StoreWrite(benchmark::State& state) {
    const std::string path = benchDir().path + "/store.db";
    // The benchmark library may call this function several times while it settles on an iteration
    // count; each call starts without the earlier database file.
    fs::remove(path);
    auto store = platform::openSqliteStore(path);
    std::int32_t i = 0;
    for (auto _ : state) {
        // The first 120 writes insert and later ones overwrite: i = 120 gives index 0 again, so
        // level_1_score changes from 0 to 120.
        store->setInt(keys()[static_cast<std::size_t>(i) % keys().size()], i);
        ++i;
    }
}
BENCHMARK(BM_StoreWrite);

void BM_RawSqliteUpsert(benchmark::State& state) {
    const std::string path = benchDir().path + "/raw.db";
    fs::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // With a write-ahead log and synchronous=NORMAL, a commit appends to the log without a disk
    // sync of its own; syncs come with checkpoints.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                 "value NOT NULL) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // Prepared once outside the loop, so the loop measures binding, stepping and resetting, not
    // SQL parsing.
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                       "DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    std::int32_t i = 0;
    for (auto _ : state) {
        const std::string& key = keys()[static_cast<std::size_t>(i) % keys().size()];
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text; that holds
        // because the key lives in the static vector.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int(upsert, 3, i);
        // No transaction is open, so each step commits by itself and one iteration is one complete
        // write.
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
        // A stepped statement must be reset before the next pass can bind new values to it.
        sqlite3_reset(upsert);
        ++i;
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteUpsert);

HO_BENCH_RATIO("store_write_vs_raw_sqlite", "BM_StoreWrite", "BM_RawSqliteUpsert");

const std::string kPassword = platform::archivePassword(platform::Settings{}.archivePassphrase);
const std::string kEntry = "12/bg2.jpg";
constexpr std::size_t kEntryBytes = 1 << 20;

// A level-like archive: a 1 MiB picture (stored, as pictures are) and a hash line.
const std::string& archive() {
    static const std::string path = [] {
        std::vector<std::uint8_t> picture(kEntryBytes);
        // The fixed seed gives the same noise bytes in every run, so runs read identical content.
        std::mt19937 gen(12);
        for (auto& b : picture) b = static_cast<std::uint8_t>(gen());
        const std::string p = benchDir().path + "/12.zip";
        platform::writeZip(p, {{"hash.txt", {'a', 'b', 'c'}, false}, {kEntry, picture, true}},
                           kPassword);
        return p;
    }();
    return path;
}

void BM_ZipReadEntry(benchmark::State& state) {
    // Fetched before the loop, so building the archive on first use is not timed.
    const std::string& path = archive();
    for (auto _ : state) {
        auto bytes = platform::readZipEntry(path, kEntry, kPassword);
        if (!bytes || bytes->size() != kEntryBytes) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kEntryBytes));
}
BENCHMARK(BM_ZipReadEntry);

void BM_LibzipBareRead(benchmark::State& state) {
    const std::string& path = archive();
    for (auto _ : state) {
        int err = 0;
        // Opened anew in each pass, because readZipEntry is also given only a path; the cost of
        // opening thus counts on both sides.
        zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
        zip_file_t* f =
            za ? zip_fopen_encrypted(za, kEntry.c_str(), 0, kPassword.c_str()) : nullptr;
        std::vector<std::uint8_t> bytes(kEntryBytes);
        // A failed open of the archive or the entry becomes -1, so the one size check below
        // catches those as well as a short read.
        const zip_int64_t n = f ? zip_fread(f, bytes.data(), bytes.size()) : -1;
        if (f) zip_fclose(f);
        // Releases the archive without writing anything back; the entry's handle is closed before
        // it.
        if (za) zip_discard(za);
        if (n != static_cast<zip_int64_t>(kEntryBytes)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kEntryBytes));
}
BENCHMARK(BM_LibzipBareRead);

HO_BENCH_RATIO("zip_read_vs_bare_libzip", "BM_ZipReadEntry", "BM_LibzipBareRead");

// The fixed cost of every AES entry, whatever its size: the keys come from 1000
// rounds of PBKDF2-HMAC-SHA1 over the password and the entry's salt.
void BM_ZipAesKeyDerivation(benchmark::State& state) {
    std::uint8_t salt[16] = {12};
    std::uint8_t keys[66];
    for (auto _ : state) {
        // A different salt for each pass gives each derivation new input; the byte wraps from 255
        // to 0.
        ++salt[0];
        // SHA-1 yields 20 bytes a block, so 66 bytes need four blocks, each with its own 1000
        // rounds: 4000 rounds a call.
        PKCS5_PBKDF2_HMAC_SHA1(kPassword.data(), static_cast<int>(kPassword.size()), salt,
                               sizeof salt, 1000, sizeof keys, keys);
        benchmark::DoNotOptimize(keys);
    }
}
BENCHMARK(BM_ZipAesKeyDerivation);

// Here the denominator is the whole read, so 0.25 would mean that a quarter of reading the 1 MiB
// entry goes into deriving keys.
HO_BENCH_RATIO("zip_read_key_derivation_share", "BM_ZipAesKeyDerivation", "BM_ZipReadEntry");

}  // namespace
