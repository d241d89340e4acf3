/*
 * Copies level archives out of the package into private storage and records completion as an
 * integer in the default store, where 0 or no value means the copy is still due.
 * unpackShippedLevel handles one level and can be repeated, since a present archive ends it early.
 * finishShippedLevels has to come after the copies, and it judges by the archives present, not by
 * what the copies returned.
 */
#include "game/core/ShippedLevels.h"

#include <string>

#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace game {

bool shippedLevelsPending() {
    return platform::defaultStore().getInt(keys::firstTimeUnpackStartLevels, 0) == 0;
}

bool unpackShippedLevel(int level) {
    if (Level_Manager::checkLevelExist(level)) return true;  // never overwritten
    const auto fail = [](const std::string& why) {
        platform::log("Exception in unpackStartLevels(): " + why);
        return false;
    };
    const std::string folder = platform::storagePath("levels");
    std::string why;
    if (!platform::folderExists(folder) && !platform::createFolder(folder, &why))
        return fail("cannot create " + folder + ": " + why);
    const std::string resource = "levels\\" + std::to_string(level);
    const auto bytes = platform::readResource(resource);
    if (!bytes) return fail("no package resource " + resource);
    const std::string path = Level_Manager::archivePath(level);
    if (!platform::writeFile(path, *bytes, &why)) return fail("cannot write " + path + ": " + why);
    return true;
}

bool finishShippedLevels() {
    for (int level = 1; level <= kShippedLevels; ++level) {
        if (!Level_Manager::checkLevelExist(level)) return false;
    }
    platform::defaultStore().setInt(keys::firstTimeUnpackStartLevels, 1);
    return true;
}

bool unpackShippedLevels() {
    if (!shippedLevelsPending()) return true;
    // A level that fails does not stop the ones after it; the check below then withholds the
    // marker.
    for (int level = 1; level <= kShippedLevels; ++level) unpackShippedLevel(level);
    return finishShippedLevels();
}

}  // namespace game
