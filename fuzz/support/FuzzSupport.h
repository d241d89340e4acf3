#pragma once
// What every fuzz target shares: quiet logging, the archive password of the
// seeds, and a scratch file for readers that take a path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// The password the seed archives are encrypted with (the game's own).
extern const std::string kPassword;
// The entry names the seed archives hold and the ZIP target asks for.
const std::vector<std::string>& entryNames();

// Turns the log off (lines to stderr would slow the fuzzer down ten-fold).
void quietLog();

// A file of this process holding exactly these bytes; its path.
const std::string& scratchFile(const std::uint8_t* data, std::size_t size);

// Stops the process as a finding when `holds` is false.
void require(bool holds, const char* what);

}  // namespace fuzz
