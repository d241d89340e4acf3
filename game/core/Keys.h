#pragma once
// Every key of the persistent key-value store (platform::defaultStore()) that
// holds the player's progress and settings. This is the only place where key
// text is written out: game code names keys through these constants and the two
// builders for per-level keys.
//
// Values are 32-bit integers unless noted; flags are 1 (on, done) and 0 (off).
#include <string>
#include <string_view>

namespace game::keys {

// Hints the player holds (0 or more).
inline constexpr std::string_view countHints = "countHints";
// 1: music on, anything else off.
inline constexpr std::string_view enable_music = "enable_music";
// 1: sound effects on, anything else off.
inline constexpr std::string_view enable_sounds = "enable_sounds";
// 1: level downloads may run without Wi-Fi.
inline constexpr std::string_view allowUseMobileInternet = "allowUseMobileInternet";
// 1: archives of passed levels are deleted and not downloaded again.
inline constexpr std::string_view allowDeletePassedLevels = "allowDeletePassedLevels";
// Which passed levels are deleted: 0 every passed level, 1 only three-star ones.
inline constexpr std::string_view countStarsForDeletePassedlevels =
    "countStarsForDeletePassedlevels";
// 1 once the player has closed the settings panel for the first time.
inline constexpr std::string_view downloaderFirstShowed = "downloaderFirstShowed";
// 1 once the levels shipped in the package have been copied to private storage.
inline constexpr std::string_view firstTimeUnpackStartLevels = "firstTimeUnpackStartLevels";
// 1 once the rating prompt has been shown.
inline constexpr std::string_view rating_showed = "rating_showed";
// Present once the consent dialog has been shown and closed (only presence matters).
inline constexpr std::string_view GDPR_showed = "GDPR_showed";
// The consent dialog stores the answer for a consent identifier under this prefix
// followed by the identifier: 0 not answered, 1 declined, 2 accepted.
inline constexpr std::string_view GDPR_prefix = "GDPR_";
// The consent identifier for personalised adverts.
inline constexpr std::string_view ADS_PERSONALIZATION_CONSENT = "Ads";
// The stored answer for personalised adverts ("GDPR_" + "Ads").
inline constexpr std::string_view GDPR_Ads = "GDPR_Ads";
// Terms-of-service state of the consent dialog; the game never reads it.
inline constexpr std::string_view GDPR_Terms = "GDPR_Terms";
// Float: blend factor between fitting the canvas width and height.
inline constexpr std::string_view canvasScale = "canvasScale";
// The screen's rounded aspect in thousandths that "canvasScale" was found for.
inline constexpr std::string_view canvasScaleAspect = "canvasScaleAspect";
// The desktop window's size in screen points while not in full screen, and
// 1 while it is in full screen; absent until the player changed them.
inline constexpr std::string_view window_width = "window_width";
inline constexpr std::string_view window_height = "window_height";
inline constexpr std::string_view window_fullscreen = "window_fullscreen";

// The key under which the consent dialog stores its answer for an identifier.
inline std::string consentKey(std::string_view consentId) {
    return std::string(GDPR_prefix) + std::string(consentId);
}

}  // namespace game::keys

namespace game {

// "level_<N>_lock": 0 when level N is unlocked; any other value or absence: locked.
inline std::string levelLockKey(int level) {
    return "level_" + std::to_string(level) + "_lock";
}

// "level_<N>_score": best time of level N in whole seconds; absent until won.
inline std::string levelScoreKey(int level) {
    return "level_" + std::to_string(level) + "_score";
}

}  // namespace game
