#pragma once
// Configuration values of the build: servers, advert ids, store ids, links and the
// archive passphrase.
//
// The defaults ship as resources/settings.json beside the game; an optional override
// file (--settings FILE) replaces them field by field. Fields are named as below, in
// the same lower camel case, in both files.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

struct Settings {
    // Level server: the hash list, the level archives and ping.txt live below it.
    // https, or plain http on a loopback address only.
    std::string levelServerUrl = "http://127.0.0.1:8765/";
    // PEM file of the authorities trusted for the level server's certificate;
    // empty: the system's.
    std::string levelServerCaFile;
    // Consent applicability service; game code appends "/getconfig/pubvendors".
    // The development ad server answers it.
    std::string consentServerUrl = "http://127.0.0.1:8766/";
    // The development ad server that every advert network asks for fills.
    std::string adServerUrl = "http://127.0.0.1:8766/";

    // AdMob network: app id and ad unit ids (publisher number, a slash, a unit number).
    std::string admobAppId = "ca-app-pub-0000000000000000~0000000000";
    std::string admobInterstitialId = "ca-app-pub-0000000000000000/0000000001";
    std::string admobRewardedId = "ca-app-pub-0000000000000000/0000000002";
    std::string admobAppOpenId = "ca-app-pub-0000000000000000/0000000003";
    // Yandex network: ad unit ids.
    std::string yandexInterstitialId = "R-M-0000000-1";
    std::string yandexRewardedId = "R-M-0000000-2";
    // Third network: game id, placement ids and test mode.
    std::string reserveGameId = "0000000";
    std::string reserveInterstitialId = "Interstitial_Android";
    std::string reserveRewardedId = "Rewarded_Android";
    bool reserveTestMode = false;

    // The game's id in the app store: the store link is "market://details?id=" + this.
    std::string storeAppId = "org.example.hiddenobjects";
    // Complete addresses opened in the system browser.
    std::string developerPageUrl = "https://store.example.com/store/apps/dev?id=0000000000";
    std::string betaTestingUrl = "https://store.example.com/apps/testing/org.example.hiddenobjects";
    std::string socialPageUrl = "https://social.example.com/hiddenobjects";
    std::string privacyPolicyUrl = "http://www.example.com/privacy-policy/";

    // The passphrase the level archive password is derived from. Never logged.
    std::string archivePassphrase = "70896";
    // Whether Wi-Fi counts as switched on: "auto" asks the system, "on" and "off"
    // force the answer (the desktop has no Wi-Fi switch to ask).
    std::string wifiOverride = "auto";

    // The defaults file merged with the override file (when overridePath is not empty).
    // A missing, broken, too large or too deeply nested defaults file leaves the
    // values above; such an override file leaves the defaults. Unknown fields and fields of the
    // wrong type are logged by name and ignored. Never throws.
    static Settings load(const std::string& defaultsPath, const std::string& overridePath);

    // Why the game cannot run with these values, or empty when it can: an empty
    // archive passphrase opens no level archive.
    std::string problem() const;

    bool operator==(const Settings&) const = default;
};

// The largest settings file read, in bytes (1 MiB; a real one holds about 2 KiB).
// A longer file, or one nested deeper than kMaxSettingsDepth, is not read.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;
inline constexpr int kMaxSettingsDepth = 8;

// Why `path` cannot be an override file (missing, a folder, larger than
// kMaxSettingsFileBytes or endless, such as /dev/zero), or empty when it can.
std::string overrideFileProblem(const std::string& path);

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(
    Settings, levelServerUrl, levelServerCaFile, consentServerUrl, adServerUrl, admobAppId,
    admobInterstitialId, admobRewardedId, admobAppOpenId, yandexInterstitialId, yandexRewardedId,
    reserveGameId, reserveInterstitialId, reserveRewardedId, reserveTestMode, storeAppId,
    developerPageUrl, betaTestingUrl, socialPageUrl, privacyPolicyUrl, archivePassphrase,
    wifiOverride)

// The settings the running game uses: the ones of the innermost ServiceScope
// (platform/services/Services.h); the built-in values outside them.
const Settings& currentSettings();

}  // namespace platform
