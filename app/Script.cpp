/*
 * Turns script text into an ordered list of steps without running any of them. parseScript cuts
 * each line at its first blank into a verb and the rest, and parseStep checks the two and fills in
 * one step. Parsing is all or nothing: the first bad line drops the steps read so far and gives
 * back only a message.
 */
#include "app/Script.h"

#include <cmath>
#include <sstream>

#include "app/CommandLine.h"
#include "platform/log/Log.h"

namespace app {
namespace {

std::string trim(const std::string& s) {
    // Taking '\r' as a blank lets scripts with Windows line ends parse like any other.
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

namespace {

// Reads one step from its verb and the rest of its line; an empty answer means the
// step is good, otherwise it says what is wrong with the line.
std::string parseStep(const std::string& verb, const std::string& rest, const std::string& line,
                      ScriptStep& step) {
    if (verb == "wait") {
        step.kind = ScriptStep::Kind::Wait;
        if (!parseDouble(rest, step.seconds) || step.seconds < 0 ||
            step.seconds > kMaxWaitSeconds) {
            return "wait needs seconds (0 to " + std::to_string(int(kMaxWaitSeconds)) +
                   "): " + line;
        }
    } else if (verb == "wait-for" || verb == "wait-gone") {
        step.kind = verb == "wait-for" ? ScriptStep::Kind::WaitFor : ScriptStep::Kind::WaitGone;
        auto gap = rest.find_first_of(" \t");
        // The rest arrives trimmed, so a blank in it means a name follows: "5" alone is refused,
        // and the name is not empty.
        if (gap == std::string::npos || !parseDouble(rest.substr(0, gap), step.seconds) ||
            step.seconds < 0) {
            return verb + " needs seconds and a name: " + line;
        }
        // Only the first blank splits: "2.5 Canvas (2)" gives 2.5 seconds and the name "Canvas
        // (2)".
        step.text = trim(rest.substr(gap));
    } else if (verb == "tap") {
        step.kind = ScriptStep::Kind::Tap;
        if (rest.empty()) return "tap needs an object name";
        step.text = rest;  // names may contain blanks: "Canvas (2)"
    } else if (verb == "tap-at") {
        step.kind = ScriptStep::Kind::TapAt;
        std::istringstream words(rest);
        std::string xs, ys, extra;
        double x = 0, y = 0;
        words >> xs >> ys >> extra;
        // A third word lands in extra, so "10 20 30" is refused. The range is checked on the
        // doubles, before they are narrowed to float.
        if (!parseDouble(xs, x) || !parseDouble(ys, y) || !extra.empty() ||
            std::fabs(x) > kMaxTapCoordinate || std::fabs(y) > kMaxTapCoordinate) {
            return "tap-at needs X Y: " + line;
        }
        step.x = static_cast<float>(x);
        step.y = static_cast<float>(y);
    } else if (verb == "back" || verb == "quit" || verb == "minimize" || verb == "restore") {
        if (!rest.empty()) return verb + " takes nothing: " + line;
        // Restore is what remains after three tests, so a verb added to the condition above needs
        // its own case here.
        step.kind = verb == "back"       ? ScriptStep::Kind::Back
                    : verb == "quit"     ? ScriptStep::Kind::Quit
                    : verb == "minimize" ? ScriptStep::Kind::Minimize
                                         : ScriptStep::Kind::Restore;
    } else if (verb == "screenshot") {
        step.kind = ScriptStep::Kind::Screenshot;
        if (rest.empty()) return "screenshot needs a file";
        step.text = rest;
    } else {
        return "unknown step: " + verb;
    }
    return {};
}

}  // namespace

ScriptParse parseScript(const std::string& text) {
    std::vector<ScriptStep> steps;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so messages match the line numbers
        // in the file.
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto space = line.find_first_of(" \t");
        // With no blank in the line, space is npos and substr takes it whole: "back" gives the
        // verb "back" and an empty rest.
        std::string verb = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
        ScriptStep step;
        step.line = lineNo;
        if (std::string why = parseStep(verb, rest, line, step); !why.empty()) {
            // The line may hold anything (a binary file named by mistake): the message
            // shows it with control bytes replaced, cut to a readable length.
            return ScriptParse{std::nullopt, "line " + std::to_string(lineNo) + ": " +
                                                 platform::printableForLog(why)};
        }
        steps.push_back(std::move(step));
    }
    // A script with no steps still succeeds, with an empty list rather than nullopt.
    return {std::move(steps), {}};
}

}  // namespace app
