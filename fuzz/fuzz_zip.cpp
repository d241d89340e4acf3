// Level archives: the directory, each entry's reader (deflate, traditional
// encryption, stored and deflated AES decrypted by our own code), the check of a
// downloaded archive and the batch reader that
// decodes pictures on the workers.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "game/delivery/ArchiveCheck.h"
#include "platform/image/Pictures.h"
#include "platform/zip/Zip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::scratchFile(data, size);
    const auto& names = fuzz::entryNames();
    for (const auto& bytes : platform::readZipEntries(path, names, fuzz::kPassword))
        if (bytes) fuzz::require(bytes->size() <= platform::kMaxZipEntryBytes, "entry size limit");
    // The check every downloaded archive passes before it is kept.
    (void)game::levelArchiveProblem(path, 1, fuzz::kPassword);
    // Unencrypted reads and a wrong password take the other paths.
    (void)platform::readZipEntry(path, names[0], "");
    (void)platform::readZipEntry(path, names[1], "wrong");
    for (const auto& image : platform::readZipPictures(path, {names[1], names[2]}, fuzz::kPassword))
        if (image)
            fuzz::require(image->rgba.size() == std::size_t(image->width) * image->height * 4,
                          "picture size");
    return 0;
}
