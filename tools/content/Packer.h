#pragma once
// Packs generated level folders into the password-protected level archives, the
// server's hash list and the package resources of the first levels.
#include <string>
#include <vector>

#include "platform/crypto/Crypto.h"
#include "platform/zip/Zip.h"

namespace content {

// The archive password derived from the passphrase.
using platform::archivePassword;

// The digest that names an archive's contents: SHA-256 (hex) over every entry
// but hash.txt, in archive order, each as its name, a line feed, its size in
// decimal, a line feed and its bytes.
std::string contentDigest(const std::vector<platform::ZipEntry>& entries);

// The entries of level `level` from inDir/<level>/ (hash.txt included), or an
// empty list with a log line when a file is missing or the description is broken.
std::vector<platform::ZipEntry> levelEntries(const std::string& inDir, int level);

struct PackResult {
    int packed = 0;
    int failed = 0;
};

// Packs levels first..last: serverDir/app-glimpa/<N>.zip, serverDir/app-glimpa/
// fullHashes.zip (one line per level, joined by line feeds), serverDir/ping.txt, and
// resourcesDir/levels/1.zip..3.zip (copies of the first archives), on `jobs` threads.
PackResult pack(const std::string& inDir, const std::string& serverDir,
                const std::string& resourcesDir, const std::string& passphrase, int first, int last,
                int jobs = 8);

}  // namespace content
