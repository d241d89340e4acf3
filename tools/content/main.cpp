// level_content: draws, packs and checks the game's levels.
//
//   level_content generate --seed S | --seed-file FILE --out DIR [--levels A-B] [--jobs N]
//   level_content pack --in DIR --out DIR --settings FILE [--resources DIR] [--levels A-B]
//                      [--jobs N]
//   level_content validate --dir DIR --settings FILE [--resources DIR] [--terms FILE]
//                          [--levels N] [--jobs N]
//   level_content view --dir DIR --level N --out FILE.png [--settings FILE] [--boxes]
//
// generate writes DIR/<N>/ with data.json, bg2.jpg, f-k.jpg, p-k.png and preview.png.
// pack writes OUT/levelserver/ (the level server's files) and RES/levels/1..3.zip
// (RES defaults to OUT/resources). validate exits with 1 and prints every fault.
// view composes a level as the player sees it (picture plus item pictures), with
// --boxes outlining the item pictures and tap areas.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "tools/content/Generator.h"
#include "tools/content/Packer.h"
#include "tools/content/Validator.h"
#include "tools/content/Viewer.h"

namespace {

using Args = std::map<std::string, std::string>;

// Returns 2, so scripts can tell a bad command line from work that ran and failed, which exits
// with 1.
int usage() {
    std::fputs(
        "usage:\n"
        "  level_content generate --seed S | --seed-file FILE --out DIR [--levels A-B] "
        "[--jobs N]\n"
        "  level_content pack --in DIR --out DIR --settings FILE [--resources DIR] "
        "[--levels A-B] [--jobs N]\n"
        "  level_content validate --dir DIR --settings FILE [--resources DIR] [--terms FILE] "
        "[--work DIR] [--levels N] [--jobs N]\n"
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
    const std::string command = argv[1];
    Args args;
    if (!parse(argc, argv, args)) return usage();
    // A steady clock keeps the reported durations right even if the system time is changed during
    // a run.
    const auto started = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };

    if (command == "generate") {
        int first = 0, last = 0;
        if (args.count("--seed-file")) {
            const auto text = platform::readFile(args["--seed-file"]);
            if (!text) return usage();
            // The file's text replaces any --seed given as well. A trailing newline does no harm,
            // since stoull stops at the first character that is not a digit: "42\n" gives 42.
            args["--seed"] = std::string(text->begin(), text->end());
        }
        // levelRange stands last because it also fills first and last, which are needed only once
        // the required options are known to be present.
        if (!args.count("--seed") || !args.count("--out") || !levelRange(args, first, last))
            return usage();
        std::uint64_t seed = 0;
        // hardware_concurrency may return 0 when the count is unknown; the std::max below turns
        // that into one job.
        int jobs = int(std::thread::hardware_concurrency());
        try {
            seed = std::stoull(args["--seed"]);
            if (args.count("--jobs")) jobs = std::stoi(args["--jobs"]);
        } catch (...) {
            return usage();
        }
        const int failed =
            content::generateLevels(seed, args["--out"], first, last, std::max(1, jobs));
        std::printf("generated levels %d-%d in %.2f s (%d jobs)%s\n", first, last, seconds(), jobs,
                    failed ? ", with failures" : "");
        return failed ? 1 : 0;
    }
    if (command == "pack") {
        int first = 0, last = 0;
        std::string secret;
        if (!args.count("--in") || !args.count("--out") || !levelRange(args, first, last))
            return usage();
        if (!passphrase(args, secret)) return 2;
        const std::string out = args["--out"];
        // The default puts resources beside levelserver under the same output folder, so one --out
        // collects everything.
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
        if (args.count("--work")) options.workDir = args["--work"];
        std::vector<std::string> figures;
        // validate writes the figures through this pointer, so the vector has to outlive the call.
        options.figures = &figures;
        try {
            // Options that are not given keep the defaults from ValidateOptions.
            if (args.count("--levels")) options.expectedLevels = std::stoi(args["--levels"]);
            if (args.count("--jobs")) options.jobs = std::stoi(args["--jobs"]);
        } catch (...) {
            return usage();
        }
        const auto faults = content::validate(options);
        // Faults come first, then the scene figures. The figures are information only; the exit
        // code depends on the faults alone.
        for (const std::string& f : faults) std::printf("%s\n", f.c_str());
        for (const std::string& f : figures) std::printf("%s\n", f.c_str());
        std::printf("validated %d levels in %.2f s: %s\n", options.expectedLevels, seconds(),
                    faults.empty() ? "all good" : "faults found");
        return faults.empty() ? 0 : 1;
    }
    if (command == "view") {
        if (!args.count("--dir") || !args.count("--level") || !args.count("--out")) return usage();
        // --settings is optional here: without it the passphrase of a default-constructed Settings
        // is used. When it is given but cannot be used, the command stops instead of falling back
        // to that default.
        std::string secret = platform::Settings().archivePassphrase;
        if (args.count("--settings") && !passphrase(args, secret)) return 2;
        int level = 0;
        try {
            // The number is not checked against the level range; a level without a readable
            // archive makes viewLevel return false, which exits with 1.
            level = std::stoi(args["--level"]);
        } catch (...) {
            return usage();
        }
        return content::viewLevel(args["--dir"], level, secret, args["--out"],
                                  args.count("--boxes") > 0)
                   ? 0
                   : 1;
    }
    // Each command above returns by itself, so only an unknown command gets here.
    return usage();
}
