#pragma once
// Addresses and request options of the level server, from the build settings
// (levelServerUrl, levelServerCaFile). Paths below it:
//   "app-glimpa/fullHashes.zip"  the hash list (plain text, one line a level)
//   "app-glimpa/<N>.zip"         the archive of level N
//   "ping.txt"                   the connectivity file
#include <string>
#include <string_view>

#include "platform/http/HttpClient.h"

namespace game {

// The server's address joined with a path: "https://host/" + "ping.txt".
std::string levelServerUrl(std::string_view path);
// The hash list and the archive of a level.
std::string hashListUrl();
std::string levelArchiveUrl(int level);

// Options for a request to the level server: its CA file, and a limit for the
// whole request in seconds (0: none).
platform::HttpOptions levelServerOptions(double timeoutSeconds);

}  // namespace game
