/*
 * Turns the command line into an exit status: bad options give 2 with usage on stderr, help gives
 * 0 with usage on stdout, otherwise the game decides.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "hidden_objects: %s\n%s", parsed.error.c_str(), app::usage().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    return app::runGame(*parsed.options);
}
