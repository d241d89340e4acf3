#pragma once
// Upper- and lower-casing of UTF-8 text for the scripts the game ships:
// Latin (ASCII, Latin-1, Latin Extended-A), Greek and Cyrillic. Scripts without
// case (Japanese, Korean, Chinese) and anything else pass through unchanged,
// and so do bytes that are not valid UTF-8.
#include <string>
#include <string_view>

namespace game {

std::string toUpperText(std::string_view utf8);
std::string toLowerText(std::string_view utf8);

}  // namespace game
