// fuzz_seeds LEVEL.zip OUT: writes the seed corpora of the archive,
// level description and picture targets from one generated level archive:
// its description, its smallest pictures, and small archives holding them
// (AES, traditional encryption, none) under the names the ZIP target reads.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "platform/files/Files.h"
#include "platform/zip/Zip.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

bool put(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    return platform::writeFile(path.string(), bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds LEVEL.zip OUT\n");
        return 2;
    }
    const std::string archive = argv[1];
    const std::string& password = fuzz::kPassword;
    const std::filesystem::path out = argv[2];
    const std::string level = std::filesystem::path(archive).stem().string();
    auto entry = [&](const std::string& name) {
        return platform::readZipEntry(archive, level + "/" + name, password);
    };
    const auto description = entry("data.json");
    // The smallest item pictures: quick to decode, every feature of the format.
    std::optional<Bytes> png, jpeg;
    for (int k = 1; k <= 30; ++k) {
        auto j = entry("f-" + std::to_string(k) + ".jpg");
        if (!j) break;  // past the last item
        auto p = entry("p-" + std::to_string(k) + ".png");
        if (p && (!png || p->size() < png->size())) png = std::move(p);
        if (j && (!jpeg || j->size() < jpeg->size())) jpeg = std::move(j);
    }
    const auto hash = platform::readZipEntry(archive, "hash.txt", password);
    if (!description || !png || !jpeg) {
        std::fprintf(stderr, "fuzz_seeds: %s lacks a description or pictures\n", archive.c_str());
        return 1;
    }
    bool ok = put(out / "level_description" / "data.json", *description) &&
              put(out / "picture" / "item.png", *png) && put(out / "picture" / "item.jpg", *jpeg);
    const auto& names = fuzz::entryNames();
    std::filesystem::create_directories(out / "zip");
    const std::vector<platform::ZipEntry> entries{{names[0], *description, false},
                                                  {names[1], *png, true},
                                                  {names[2], *jpeg, true},
                                                  {names[3], hash.value_or(Bytes{'0'}), false}};
    ok = ok && platform::writeZip((out / "zip" / "aes.zip").string(), entries, fuzz::kPassword) &&
         platform::writeZip((out / "zip" / "traditional.zip").string(), entries, fuzz::kPassword,
                            false) &&
         platform::writeZip((out / "zip" / "plain.zip").string(), entries, "");
    // A small AES archive too: the fuzzer mutates its directory far more often.
    ok = ok && platform::writeZip(
                   (out / "zip" / "small-aes.zip").string(),
                   {{names[0],
                     Bytes(description->begin(),
                           description->begin() + std::min<std::size_t>(64, description->size())),
                     true},
                    {names[3], Bytes{'1', '2'}, false}},
                   fuzz::kPassword);
    return ok ? 0 : 1;
}
