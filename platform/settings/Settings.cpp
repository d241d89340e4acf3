/*
 * Builds the settings in layers: the built-in values become a JSON object, the defaults file and
 * then the override file replace fields in it, and the result is mapped back to the record. A file
 * that cannot be used is logged and skipped, leaving the layers before it in force. A separate
 * check tells why a path is unfit as an override file without parsing it.
 */
#include "platform/settings/Settings.h"

#include <fstream>

#include "platform/files/Files.h"
#include "platform/json/Json.h"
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
    const auto bytes = readFile(path, kMaxSettingsFileBytes);  // a failure logs its reason
    if (!bytes) return;
    std::string why;
    const std::optional<json> file = parseBounded(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
        {.maxBytes = kMaxSettingsFileBytes, .maxDepth = kMaxSettingsDepth}, "the text", &why);
    if (!file || !file->is_object()) {
        // `why` stays empty for valid JSON of another kind, such as an array, so the line then
        // carries no reason.
        log(std::string("settings: ") + what + " file " + path + " is not a JSON object" +
            (why.empty() ? "" : " (" + why + ")") + "; ignored");
        return;
    }
    // Types must match because the merged object is mapped to the record as a whole: one string
    // where a bool belongs would throw and lose both files' values.
    for (auto it = file->begin(); it != file->end(); ++it) {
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
        // Starting from every built-in field gives applyFile its list of known names and types.
        json merged = result;
        applyFile(merged, defaultsPath, "defaults");
        if (!overridePath.empty()) applyFile(merged, overridePath, "override");
        result = merged.get<Settings>();
    } catch (const std::exception& e) {
        log(std::string("settings: cannot merge the settings: ") + e.what() +
            "; using the built-in values");
        result = Settings{};
    }
    // The comparison is exact, so "On" also becomes "auto".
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
    // Skipped, not kept: an endless file costs no memory.
    std::ifstream in(path, std::ios::binary);
    // Asking for one byte past the limit tells a full file from a longer one: 1048576 bytes pass,
    // while a longer file stops the count at 1048577.
    in.ignore(static_cast<std::streamsize>(kMaxSettingsFileBytes) + 1);
    if (static_cast<std::size_t>(in.gcount()) > kMaxSettingsFileBytes)
        return "settings file " + printableForLog(path) + " is larger than " +
               std::to_string(kMaxSettingsFileBytes >> 20) + " MiB";
    return {};
}

}  // namespace platform
