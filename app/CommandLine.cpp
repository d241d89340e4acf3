/*
 * Turns the argument list into Options through two tables: flags that set a bool, and options
 * whose setter checks and stores the next argument. Parsing stops at the first problem and returns
 * only an error text, so half-filled options never reach the caller. Number parsing takes the
 * whole text or nothing.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "platform/log/Log.h"

namespace app {
namespace {

bool parseLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // The end check refuses trailing text: "12x" reads as 12 but stops before the x. Empty text
    // and numbers too large for a long fail through ec.
    return ec == std::errc() && p == end;
}

using Setter = std::function<bool(const std::string&)>;

// Any text but an empty one.
Setter nonEmptyText(std::string& field) {
    // Holds a reference, so the field must outlive the setter.
    return [&field](const std::string& v) {
        field = v;
        return !v.empty();
    };
}

// A whole number from lo to hi, both included.
Setter wholeNumberIn(int& field, long lo, long hi) {
    return [&field, lo, hi](const std::string& v) {
        long n = 0;
        // The range is checked while the number is still a long, so the cast to int loses nothing
        // as long as the limits fit an int.
        if (!parseLong(v, n) || n < lo || n > hi) return false;
        field = static_cast<int>(n);
        return true;
    };
}

}  // namespace

// A plain decimal number: no hexadecimal, no "nan" or "inf".
bool parseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which isfinite turns away; exponent forms such as 1e3
    // pass.
    return ec == std::errc() && p == end && std::isfinite(out);
}

// The ranges shown here repeat the limits in parseCommandLine, such as 1..120 for --level; change
// both together.
std::string usage() {
    return "usage: hidden_objects [options]\n"
           "  --headless            run with no window (fixed 1/60 s frames)\n"
           "  --realtime            with --headless: pace frames to the wall clock\n"
           "  --data-dir DIR        private storage folder\n"
           "  --settings FILE       override build settings field by field\n"
           "  --scene NAME          first scene to open\n"
           "  --level N             level to open (1..120)\n"
           "  --frames N            quit after N frames\n"
           "  --seconds S           quit after S seconds of game time\n"
           "  --screenshot FILE     save the last frame as PNG (window only)\n"
           "  --log FILE            also write the log to FILE\n"
           "  --script FILE         run automation steps: wait S | tap NAME | tap-at X Y |\n"
           "                        back | screenshot FILE | quit\n"
           "  --autoplay            play the level by itself\n"
           "  --autoplay-misses K   tap K times beside the items before each find\n"
           "  --help                show this text\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    // Declared before the tables, which keep references and pointers into it.
    Options o;
    // --frames and --seconds refuse negatives, so the -1 that stands for no limit can only be the
    // default.
    const std::map<std::string, Setter> withValue = {
        {"--data-dir", nonEmptyText(o.dataDir)},
        {"--settings", nonEmptyText(o.settingsFile)},
        {"--scene", nonEmptyText(o.scene)},
        {"--level", wholeNumberIn(o.level, 1, 120)},
        {"--frames", [&](const std::string& v) { return parseLong(v, o.frames) && o.frames >= 0; }},
        {"--seconds",
         [&](const std::string& v) { return parseDouble(v, o.seconds) && o.seconds >= 0; }},
        {"--screenshot", nonEmptyText(o.screenshot)},
        {"--log", nonEmptyText(o.logFile)},
        {"--script", nonEmptyText(o.scriptFile)},
        {"--autoplay-misses", wholeNumberIn(o.autoplayMisses, 0, 1000)},
    };
    const std::map<std::string, bool*> flags = {{"--headless", &o.headless},
                                                {"--realtime", &o.realtime},
                                                {"--autoplay", &o.autoplay},
                                                {"--help", &o.help}};

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
            continue;
        }
        auto w = withValue.find(a);
        if (w == withValue.end())
            return {std::nullopt, "unknown option: " + platform::printableForLog(a)};
        if (i + 1 >= args.size()) return {std::nullopt, "missing value after " + a};
        // Takes the next argument whatever it looks like, and steps past it so it is not read as
        // an option. A repeated option overwrites the earlier value: --level 3 --level 5 gives 5.
        const std::string& value = args[++i];
        if (!w->second(value))
            return {std::nullopt, "bad value for " + a + ": " + platform::printableForLog(value)};
    }
    return {o, {}};
}

}  // namespace app
