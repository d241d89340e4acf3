/*
 * Builds each level server address by joining a relative path to the configured base, and fills in
 * the request options from the same settings.
 */
#include "game/delivery/LevelServerAddress.h"

#include "platform/settings/Settings.h"

namespace game {

std::string levelServerUrl(std::string_view path) {
    std::string base = platform::currentSettings().levelServerUrl;
    if (!base.empty() && base.back() != '/') base += '/';
    return base + std::string(path);
}

std::string hashListUrl() {
    return levelServerUrl("app-glimpa/fullHashes.zip");
}

std::string levelArchiveUrl(int level) {
    return levelServerUrl("app-glimpa/" + std::to_string(level) + ".zip");
}

platform::HttpOptions levelServerOptions(double timeoutSeconds) {
    platform::HttpOptions options;
    options.timeoutSeconds = timeoutSeconds;
    options.caFile = platform::currentSettings().levelServerCaFile;
    return options;
}

}  // namespace game
