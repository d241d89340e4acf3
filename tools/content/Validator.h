#pragma once
// Checks level archives the way the game reads them.
#include <string>
#include <vector>

namespace content {

struct ValidateOptions {
    std::string serverDir;     // holds app-glimpa/<N>.zip and app-glimpa/fullHashes.zip
    std::string resourcesDir;  // when set, resources/levels/1..3.zip are checked too
    std::string termsFile;     // when set, every name and word term must be in this table
    std::string passphrase;
    int expectedLevels = 120;  // the hash list must hold at least this many lines
    int jobs = 8;              // levels checked at once
    // When set, the rendered level folders: each level's scene.json and item masks m-k.png
    // let the validator check how items are covered, camouflaged, sized and settled,
    // against the kinds of catalogFile.
    std::string levelsDir;
    std::string catalogFile;
    // When set, receives the scene figures, one line per band of 20 levels.
    std::vector<std::string>* figures = nullptr;
};

// Every fault found, one line each ("level 17: tap areas of items 3 and 9 overlap");
// empty when everything is fine.
std::vector<std::string> validate(const ValidateOptions& options);

}  // namespace content
