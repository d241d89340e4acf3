#pragma once
// Composes a packed level as the player sees it, for looking at the pictures.
#include <string>

namespace content {

// Reads level `level` from serverDir/app-glimpa/<level>.zip, draws its picture with
// every item picture over it (and, with boxes, the item rectangles in yellow and the
// tap areas in red), and writes the PNG to outPath. False, with a log line, on failure.
bool viewLevel(const std::string& serverDir, int level, const std::string& passphrase,
               const std::string& outPath, bool boxes);

}  // namespace content
