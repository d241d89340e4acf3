#pragma once
// The names of the start menu's objects that its controller looks up, written
// out once for the scene builder (game/scenes/StartMenuScene) that creates
// them; the names every scene shares are in game/core/SceneObjects.h. Tests
// and automation scripts use the same names, so they never change.
namespace game::start_menu_objects {

// The two lines of the game's name, drawn at one font size.
inline constexpr const char* nameFirstLine = "background_name1";
inline constexpr const char* nameSecondLine = "background_name2";
// The info pop-up's template, and the name of the pop-up made from it (the
// engine names a copy "<template>(Clone)").
inline constexpr const char* infoTemplate = "info_bkg";
inline constexpr const char* infoPopup = "info_bkg(Clone)";

}  // namespace game::start_menu_objects
