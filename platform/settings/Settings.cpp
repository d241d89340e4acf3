/*
 * Builds the settings by layering JSON files over the built-in values. The built-in record becomes
 * a JSON object first, the files replace values in that object, and the result is mapped back to a
 * record. Separate checks then tell in words why a set of values or an override path cannot be
 * used.
 */
#include "platform/settings/Settings.h"

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using nlohmann::json;

// Replaces the fields of `merged` named in the file at `path`. Values are never
// logged: some are secrets.
void applyFile(json& merged, const std::string& path, const char* what) {
    if (!exists(path)) {
        log(std::string("settings: ") + what + " file " + path + " is missing; ignored");
        return;
    }
    const auto bytes = readFile(path);  // a failure logs its reason
    if (!bytes) return;
    // The final false makes the parser return a discarded value for bad text instead of throwing.
    const json file = json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        log(std::string("settings: ") + what + " file " + path + " is not a JSON object; ignored");
        return;
    }
    for (auto it = file.begin(); it != file.end(); ++it) {
        // merged holds every field from the start, so a key not found in it is unknown, and the
        // value already there gives the type to expect: true or null for a text field is refused.
        const auto known = merged.find(it.key());
        if (known == merged.end()) {
            log("settings: unknown field " + it.key() + " in " + path + " ignored");
        } else if (known->type() != it.value().type()) {
            log("settings: field " + it.key() + " in " + path + " has the wrong type; ignored");
        } else {
            *known = it.value();
        }
    }
}

}  // namespace

Settings Settings::load(const std::string& defaultsPath, const std::string& overridePath) {
    Settings result;
    try {
        json merged = result;
        applyFile(merged, defaultsPath, "defaults");
        // Applied second so that its fields win over those of the defaults file.
        if (!overridePath.empty()) applyFile(merged, overridePath, "override");
        result = merged.get<Settings>();
    } catch (const std::exception& e) {
        log(std::string("settings: cannot merge the settings: ") + e.what() +
            "; using the built-in values");
        result = Settings{};
    }
    // Checked after the merge, so a bad value in the override file gives "auto" even when the
    // defaults file said "off".
    if (result.wifiOverride != "auto" && result.wifiOverride != "on" &&
        result.wifiOverride != "off") {
        log("settings: wifiOverride must be auto, on or off; using auto");
        result.wifiOverride = "auto";
    }
    return result;
}

std::string Settings::problem() const {
    if (archivePassphrase.empty())
        return "settings: archivePassphrase is empty; level archives cannot be opened without it";
    return {};
}

std::string overrideFileProblem(const std::string& path) {
    if (folderExists(path)) return "settings file " + printableForLog(path) + " is a folder";
    if (!exists(path)) return "settings file not found: " + printableForLog(path);
    return {};
}

}  // namespace platform
