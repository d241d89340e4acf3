// The ad server's fill answer, as the ad client reads it on its worker.
#include <cstdint>
#include <string_view>

#include "fuzz/support/FuzzSupport.h"
#include "platform/ads/DevAdNetwork.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto answer = platform::ads::parseFillAnswer(body, why);
    fuzz::require(answer.has_value() == why.empty(), "a refused answer says why");
    fuzz::require(!answer || size <= platform::ads::kFillAnswerMaxBytes,
                  "answers over the limit are refused");
    return 0;
}
