#pragma once
// Our own shared modules: platform code whose system libraries are large (the
// HTTP client's libcurl brings some thirty more) is built as a shared object
// of its own, so that those libraries load when the code is first needed
// instead of with the game, before its first frame.
//
// A module "NAME" is the file libho_NAME.so in the "modules" folder beside
// the executable, or else in the build tree's modules folder (tests, tools and
// benchmarks run from folders of their own). It is opened once, on the first
// call that asks for it, and stays open for the life of the process. Its entry
// points are extern "C" functions marked HO_MODULE_ENTRY; everything else in
// it is hidden. What it needs of the log it takes from the executable.
#include <string>

#define HO_MODULE_ENTRY __attribute__((visibility("default")))

namespace platform {

// The address of the function `entry` of module `name`; null when the module
// or the entry is missing, said in one log line (once per module).
void* moduleEntry(const std::string& name, const char* entry);

}  // namespace platform
