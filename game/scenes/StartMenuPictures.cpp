/*
 * Lists by name the sprites that the start menu's builder asks for and loads them in a single
 * call. The builder makes that call first and keeps the result in a local while it creates its
 * objects. The names are plain strings, so each has to match the one passed to sprite or faces; a
 * flag is looked up as "flag_" plus its language code, so a new language needs its entry here too.
 */
#include <string>
#include <vector>

#include "game/scenes/StartMenuScene.h"

namespace game {
namespace {

// The pictures of the start menu, decoded together before it is built, and the
// button faces among them that get a lighter copy for the mouse.
const std::vector<std::string> kMenuPictures = {"menu_backdrop",
                                                "fx_particle",
                                                "menu_title_plate",
                                                "panel_dialog",
                                                "banner_win",
                                                "badge",
                                                "net_ok",
                                                "net_off",
                                                "icon_plus",
                                                "icon_video",
                                                "icon_settings",
                                                "icon_info",
                                                "toggle_on",
                                                "toggle_off",
                                                "menu_row",
                                                "dropdown_frame",
                                                "dropdown_arrow",
                                                "button_wide",
                                                "button_wide_pressed",
                                                "button_wide_green",
                                                "button_wide_green_pressed",
                                                "button_round",
                                                "button_round_pressed",
                                                "btnClose1",
                                                "btnClose2",
                                                "btnSettings1",
                                                "btnSettings2",
                                                "btnInfo1",
                                                "btnInfo2",
                                                "flag_de",
                                                "flag_en",
                                                "flag_es",
                                                "flag_fr",
                                                "flag_it",
                                                "flag_ja",
                                                "flag_ko",
                                                "flag_pt",
                                                "flag_ru",
                                                "flag_zh"};
// Normal faces only, without their pressed counterparts. Each name also stands in the list above,
// and a new button face belongs in both.
const std::vector<std::string> kMenuHoverFaces = {
    "button_wide", "button_wide_green", "button_round", "btnClose1", "btnSettings1", "btnInfo1"};

}  // namespace

// Both lists are built during static initialisation of this source file, so this must not be
// called from another file's static initialiser, which might run before them.
menukit::Preloaded preloadStartMenuPictures() {
    return menukit::preload(kMenuPictures, kMenuHoverFaces);
}

}  // namespace game
