// The consent server's applicability answer.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "game/ads/GDPRChecker.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The explicit length keeps zero bytes inside the body, so the parser gets the whole input and
    // not a text cut off at the first zero.
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::int32_t status = game::GDPRChecker::statusFromBody(body);
    fuzz::require(status == -1 || status == 1 || status == 2, "the status is -1, 1 or 2");
    return 0;
}
