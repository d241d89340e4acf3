#pragma once
// Password-protected ZIP archives: reading one entry into memory, and writing a
// whole archive (for tests and the content packer).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The largest entry readZipEntry hands back; a bigger one gives nothing. A
// level's largest picture is well under 1 MiB.
inline constexpr std::uint64_t kMaxZipEntryBytes = 16ull << 20;
// The most one batch read (readZipEntries, forEachZipEntry) hands back in all:
// each entry takes its size from this before it is read, and one that does not
// fit gives nothing. A level's entries are about 1 MiB together.
inline constexpr std::uint64_t kMaxZipBatchBytes = 32ull << 20;

// The entry's bytes, decompressed and decrypted (AES or traditional encryption;
// an empty password reads unencrypted entries). Nothing, with one log line, for a
// missing or damaged archive, a missing entry, a wrong password, data that fails
// its check (a flipped bit) or an entry above kMaxZipEntryBytes.
std::optional<std::vector<std::uint8_t>> readZipEntry(const std::string& path,
                                                      const std::string& entryName,
                                                      const std::string& password);

// The names of every entry of an archive, in directory order; nothing, with one
// log line, for a missing or damaged archive.
std::optional<std::vector<std::string>> zipEntryNames(const std::string& path);

// Several entries of one archive, read at once by a few worker threads (see
// platform/workers/Workers.h), each with its own handle on the archive. Result i
// belongs to names[i]; each entry follows the rules of readZipEntry, so a
// missing or damaged one gives nothing and its own log line, and a missing
// archive gives nothing for every name, each with its line.
std::vector<std::optional<std::vector<std::uint8_t>>> readZipEntries(
    const std::string& path, const std::vector<std::string>& names, const std::string& password);

// The streaming form of readZipEntries: use(i, bytes) gets each result on the
// worker that read it, as soon as it is read, so work on one entry (decoding a
// picture) overlaps the reading of the others. use runs on several threads at
// once; each index comes exactly once, and every call is over when this returns.
using ZipEntryUse =
    std::function<void(std::size_t index, std::optional<std::vector<std::uint8_t>> bytes)>;
void forEachZipEntry(const std::string& path, const std::vector<std::string>& names,
                     const std::string& password, const ZipEntryUse& use);

struct ZipEntry {
    std::string name;  // "7/data.json", "hash.txt"
    std::vector<std::uint8_t> bytes;
    // Kept uncompressed: for pictures, which deflate cannot shrink.
    bool store = false;
};

// Writes a new archive holding these entries, encrypted with the password (AES-256,
// or traditional encryption when aes256 is false; no encryption for an empty
// password). Atomic: the archive is built beside the target and renamed over it.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries,
              const std::string& password, bool aes256 = true);

}  // namespace platform
