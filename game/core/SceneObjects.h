#pragma once
// Names of the objects that every scene has, or that outlive the scene that
// made them, written out once for the builders that create them and the code
// that finds them. Tests and automation scripts use the same names, so they
// never change. Each scene's own names are in a header beside its controller
// (game/level/LevelObjects.h, game/menus/StartMenuObjects.h).
namespace game::scene_objects {

// The scene's controller and its screen fader.
inline constexpr const char* manager = "GameManager";
// The scene's main canvas; pop-ups open on it.
inline constexpr const char* canvas = "Canvas";
// The menu music player: made with the start menu, it survives into the
// other scenes.
inline constexpr const char* menuMusic = "AudioIntroController";
// The level downloader and the connectivity checker: made with the start
// menu, they live for the whole run.
inline constexpr const char* downloader = "Downloader";
inline constexpr const char* internetChecker = "InternetChecker";

}  // namespace game::scene_objects
