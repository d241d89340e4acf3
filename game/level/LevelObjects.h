#pragma once
// The names of the level scene's objects that the code looks up, written out
// once for the scene builder (game/scenes/LevelScene) that creates them and
// for the level's parts that find them; the names every scene shares are in
// game/core/SceneObjects.h. Tests and automation scripts use the same names,
// so they never change.
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/core/SceneObjects.h"

namespace game::level_objects {

// Carries Level, its parts and the screen fader.
inline constexpr const char* manager = scene_objects::manager;
// The menu music player that survives from the menus.
inline constexpr const char* menuMusic = scene_objects::menuMusic;
// The canvas of the picture, the panel and the dialogs.
inline constexpr const char* canvas = scene_objects::canvas;
// The scroll view that pans the zoomable content, and the content.
inline constexpr const char* scrollView = "SR_image1";
inline constexpr const char* zoomable = "image1";
// The image that shows the level picture; taps beside the items land on it.
inline constexpr const char* picture = "ImageHead";
// The play area: the items' parent, its origin that of the description.
inline constexpr const char* playArea = "x_y_to_0";
// The column's container of the panel entries.
inline constexpr const char* panel = "panel";
// The message shown when the level can't be read; its child 0 leads back.
inline constexpr const char* message = "level_message";
// An image over the picture that fades out with the title.
inline constexpr const char* fade = "bkg_fade";
// The title's sparks: two particle systems, child 0 and its child 0.
inline constexpr const char* titleSparks = "level_name";
// The title canvas; its text is child 2 of its child 0.
inline constexpr const char* title = "Canvas (2)";
// The countdown; the penalty pop-ups' parent.
inline constexpr const char* timer = "Timer";
inline constexpr const char* pauseButton = "button_pause";
inline constexpr const char* victory = "background_win";

}  // namespace game::level_objects

namespace game {

// The scene's objects that the level's parts work on, found by name once
// when the scene starts (a missing one is logged then, and the steps that
// need it do nothing).
struct LevelObjects {
    engine::Ref<engine::Image> head;          // the picture
    engine::Ref<engine::Object> area;         // the items' parent
    engine::Ref<engine::Object> panel;        // the entries' parent
    engine::Ref<engine::Object> message;      // the unreadable level's message
    engine::Ref<engine::Image> fade;          // the fade over the picture
    engine::Ref<engine::Object> sparks;       // the title's sparks
    engine::Ref<engine::Object> title;        // the title canvas
    engine::Ref<engine::Object> timer;        // the penalty pop-ups' parent
    engine::Ref<engine::Object> pauseButton;  // the pause button

    static LevelObjects find(engine::Engine& engine);
};

}  // namespace game
