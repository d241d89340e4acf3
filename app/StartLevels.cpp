/*
 * Fills gaps in the stored levels: each missing archive is read from the resources and written
 * out, and a failure skips that level without stopping the others.
 */
#include "app/StartLevels.h"

#include <string>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace app {

int copyShippedLevels() {
    int copied = 0;
    platform::createFolder(platform::storagePath("levels"));
    for (int n = 1; n <= 3; ++n) {
        std::string target = platform::storagePath("levels/" + std::to_string(n) + ".zip");
        // A file already there is kept whatever it holds, and is not counted.
        if (platform::exists(target)) continue;
        auto bytes = platform::readResource("levels\\" + std::to_string(n));
        if (!bytes) continue;  // the resource lookup has logged why
        if (platform::writeFile(target, *bytes)) {
            ++copied;
        } else {
            platform::log("cannot copy level " + std::to_string(n) + " to " + target);
        }
    }
    return copied;
}

}  // namespace app
