#pragma once
// House adverts for made-up games, served by the development ad server.
#include <vector>

#include "tools/assets/art/Pictures.h"

namespace art {

// Appends the advert creatives ("ad_<game>"), 960x540 each.
void addAdCreatives(std::vector<Picture>& pictures);

}  // namespace art
