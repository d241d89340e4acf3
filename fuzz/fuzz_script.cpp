// Automation scripts: every accepted step is one the runner can finish, and a
// refusal's message is printable.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Script.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const app::ScriptParse parsed = app::parseScript(text);
    if (!parsed.steps) {
        // The unsigned type matters: as a signed char, bytes from 0x80 up would be negative and
        // fail the lower bound. Control characters and 0x7f are refused, so an error message with
        // a line break counts as a finding.
        for (const unsigned char c : parsed.error)
            fuzz::require(c >= 0x20 && c != 0x7f, "printable message");
        return 0;
    }
    for (const app::ScriptStep& step : *parsed.steps) {
        // The finite check also rejects NaN, and the upper limit keeps one step from stalling a
        // run.
        if (step.kind == app::ScriptStep::Kind::Wait)
            fuzz::require(std::isfinite(step.seconds) && step.seconds >= 0 &&
                              step.seconds <= app::kMaxWaitSeconds,
                          "bounded wait");
        if (step.kind == app::ScriptStep::Kind::TapAt)
            fuzz::require(std::isfinite(step.x) && std::isfinite(step.y), "finite tap");
    }
    return 0;
}
