// level_content: assembles, packs and checks the game's levels.
//
//   level_content assemble --work DIR --out DIR --level N
//   level_content pack --in DIR --out DIR --settings FILE [--resources DIR] [--levels A-B]
//                      [--jobs N]
//   level_content validate --dir DIR --settings FILE [--resources DIR] [--terms FILE]
//                          [--levels-src DIR --catalog FILE] [--levels N] [--jobs N]
//   level_content view --dir DIR --level N --out FILE.png [--settings FILE] [--boxes]
//
// assemble turns the renders of one level (tools/scenes/render_level.py writes them to
// the work folder) into its level folder: data.json, bg2.jpg, f-k.jpg, p-k.png and
// preview.png, and the scene.json and m-k.png masks the validator reads.
// pack writes OUT/levelserver/ (the level server's files) and RES/levels/1..3.zip
// (RES defaults to OUT/resources). validate exits with 1 and prints every fault.
// view composes a level as the player sees it (picture plus item pictures), with
// --boxes outlining the item pictures and tap areas.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "tools/content/Assemble.h"
#include "tools/content/Levels.h"
#include "tools/content/Packer.h"
#include "tools/content/Validator.h"
#include "tools/content/Viewer.h"

namespace {

using Args = std::map<std::string, std::string>;

int usage() {
    std::fputs(
        "usage:\n"
        "  level_content assemble --work DIR --out DIR --level N\n"
        "  level_content pack --in DIR --out DIR --settings FILE [--resources DIR] "
        "[--levels A-B] [--jobs N]\n"
        "  level_content validate --dir DIR --settings FILE [--resources DIR] [--terms FILE] "
        "[--levels-src DIR --catalog FILE] [--levels N] [--jobs N]\n"
        "  level_content view --dir DIR --level N --out FILE.png [--settings FILE] [--boxes]\n",
        stderr);
    return 2;
}

// Fills args with the option names, dashes included, as keys. Unknown options are stored without
// complaint, and a repeated option keeps its last value. False means a word that is not an option
// or an option without its value.
bool parse(int argc, char** argv, Args& args) {
    // Starts at 2 because argv[1] holds the command.
    for (int i = 2; i < argc; ++i) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0) return false;
        // The one option without a value; the stored "1" only makes the key present.
        if (key == "--boxes") {
            args[key] = "1";
            continue;
        }
        if (i + 1 >= argc) return false;
        // Takes the next word whatever it looks like, so "--out --jobs" stores "--jobs" as the
        // output path.
        args[key] = argv[++i];
    }
    return true;
}

// Without --levels the range is every level. "3-7" gives 3 to 7 and "5" gives 5 to 5, while "7-3"
// is refused by the final check and "-5" because the part before its dash is empty and stoi
// throws.
bool levelRange(const Args& args, int& first, int& last) {
    first = 1;
    last = content::kLevelCount;
    const auto it = args.find("--levels");
    if (it == args.end()) return true;
    const std::string& v = it->second;
    const auto dash = v.find('-');
    try {
        // With no dash, npos makes substr return the whole text.
        first = std::stoi(v.substr(0, dash));
        last = dash == std::string::npos ? first : std::stoi(v.substr(dash + 1));
    } catch (...) {
        return false;
    }
    return first >= 1 && last <= content::kLevelCount && first <= last;
}

// Logs its own reason on failure, so callers return 2 directly instead of printing the usage text.
// Leaves out untouched when it fails.
bool passphrase(const Args& args, std::string& out) {
    const auto it = args.find("--settings");
    if (it == args.end() || !platform::exists(it->second)) {
        platform::log("level_content: --settings must name the build settings file");
        return false;
    }
    out = platform::Settings::load(it->second, "").archivePassphrase;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    // The archive library converts entry times through localtime, which re-reads and
    // replaces the C library's time-zone string on every call while TZ is unset. With TZ
    // naming the system zone, read once here before any worker thread starts, those calls
    // leave the shared string alone.
    setenv("TZ", ":/etc/localtime", 0);
    tzset();
    const std::string command = argv[1];
    Args args;
    if (!parse(argc, argv, args)) return usage();
    const auto started = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };

    if (command == "assemble") {
        int level = 0;
        if (!args.count("--work") || !args.count("--out") || !args.count("--level")) return usage();
        try {
            level = std::stoi(args["--level"]);
        } catch (...) {
            return usage();
        }
        const content::AssembleResult r =
            content::assembleLevel(args["--work"], args["--out"], level);
        std::printf("assembled level %d: %d items in %.2f s%s\n", level, r.items, seconds(),
                    r.ok ? "" : ", failed");
        return r.ok ? 0 : 1;
    }
    if (command == "pack") {
        int first = 0, last = 0;
        std::string secret;
        if (!args.count("--in") || !args.count("--out") || !levelRange(args, first, last))
            return usage();
        if (!passphrase(args, secret)) return 2;
        const std::string out = args["--out"];
        const std::string resources =
            args.count("--resources") ? args["--resources"] : out + "/resources";
        int jobs = 8;
        try {
            if (args.count("--jobs")) jobs = std::stoi(args["--jobs"]);
        } catch (...) {
            return usage();
        }
        const content::PackResult r =
            content::pack(args["--in"], out + "/levelserver", resources, secret, first, last, jobs);
        std::printf("packed %d levels in %.2f s%s\n", r.packed, seconds(),
                    r.failed ? ", with failures" : "");
        return r.failed ? 1 : 0;
    }
    if (command == "validate") {
        content::ValidateOptions options;
        if (!args.count("--dir")) return usage();
        if (!passphrase(args, options.passphrase)) return 2;
        options.serverDir = args["--dir"];
        if (args.count("--resources")) options.resourcesDir = args["--resources"];
        if (args.count("--terms")) options.termsFile = args["--terms"];
        if (args.count("--levels-src")) options.levelsDir = args["--levels-src"];
        if (args.count("--catalog")) options.catalogFile = args["--catalog"];
        std::vector<std::string> figures;
        options.figures = &figures;
        try {
            if (args.count("--levels")) options.expectedLevels = std::stoi(args["--levels"]);
            if (args.count("--jobs")) options.jobs = std::stoi(args["--jobs"]);
        } catch (...) {
            return usage();
        }
        const auto faults = content::validate(options);
        for (const std::string& f : faults) std::printf("%s\n", f.c_str());
        for (const std::string& f : figures) std::printf("%s\n", f.c_str());
        std::printf("validated %d levels in %.2f s: %s\n", options.expectedLevels, seconds(),
                    faults.empty() ? "all good" : "faults found");
        return faults.empty() ? 0 : 1;
    }
    if (command == "view") {
        if (!args.count("--dir") || !args.count("--level") || !args.count("--out")) return usage();
        std::string secret = platform::Settings().archivePassphrase;
        if (args.count("--settings") && !passphrase(args, secret)) return 2;
        int level = 0;
        try {
            level = std::stoi(args["--level"]);
        } catch (...) {
            return usage();
        }
        return content::viewLevel(args["--dir"], level, secret, args["--out"],
                                  args.count("--boxes") > 0)
                   ? 0
                   : 1;
    }
    return usage();
}
