// The settings files: defaults and override, merged field by field.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "platform/settings/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::scratchFile(data, size);
    // The same file is loaded once in each role, so a field that only one of the two paths reads
    // or checks differently shows up as unequal settings.
    const platform::Settings asDefaults = platform::Settings::load(path, "");
    const platform::Settings asOverride = platform::Settings::load("/nonexistent", path);
    fuzz::require(asDefaults == asOverride, "defaults and override files read alike");
    const auto& w = asDefaults.wifiOverride;
    // Must hold for arbitrary bytes, so loading may not pass an unknown word through.
    fuzz::require(w == "auto" || w == "on" || w == "off", "wifiOverride is checked");
    (void)asDefaults.problem();
    return 0;
}
