#pragma once
// The controller of the scene "start_menu", on the object "GameManager".
//
// When the scene starts it writes the first-run defaults, opens the settings
// panel by itself until the player has closed it once, copies the levels that
// ship with the game into private storage (unpackStartLevels), starts the menu
// music, and refreshes the internet status icon every 5 seconds. Its
// jobs (the settings panel, its switches and download options, the language
// choice, the reset, the links, the hints video, the consent) are done by its
// parts (game/menus/StartMenuParts.h), which the menu's controls call.
//
// The back key, each frame it goes down, does the first of: close the about
// panel; close the reset confirmation; leave the language choice; close the
// settings panel (checkAndCloseSettings); close the info popup; quit.
//
// The scene builder (game/scenes/StartMenuScene) sets the fields; the fader
// is found when the scene starts. The adverts and the level delivery are
// reached through the game context.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Widgets.h"
#include "game/menus/StartMenuParts.h"
#include "game/presentation/ScreenFader.h"

namespace game {

class Start_menu : public engine::Component {
  public:
    // ---- scene data
    engine::Ref<engine::Object> background_about;
    engine::Ref<engine::Object> background_rating;  // not touched by code
    engine::Ref<engine::Object> background_black;   // dims the menu behind the settings
    // The settings panel: its state machine has the bools "showSettings" and
    // "selectLanguageShowed"; child 0 is the music toggle, child 1 the sounds
    // toggle, child 6 the reset confirmation.
    engine::Ref<engine::Object> settings;
    engine::Ref<engine::Object> btn_openVK;              // not touched by code
    engine::Ref<engine::Object> dropdownSelectLanguage;  // driven by DropdownSelectLanguage
    engine::Ref<engine::Object> bkgAskOpenOurApps;
    engine::Ref<engine::Object> btn_adsPersonalization;  // hidden until consent was asked
    engine::Ref<engine::Toggle> tgl_mobileInternet;
    engine::Ref<engine::Toggle> tgl_deletePassedLevels;
    engine::Ref<engine::Dropdown> drp_selectModeDeletePassedLevels;
    engine::Ref<engine::Object> askConfirmationToManageLevels;
    engine::Ref<engine::Object> settingsLevelsManager;
    std::shared_ptr<engine::Sprite> sp_internetOK, sp_internetNO;
    engine::Ref<engine::Image> sp_statusInternet;
    engine::Ref<ScreenFader> fader;

    // Raised when the music setting changes; made once per process, never
    // replaced. The menu music player listens to it.
    static engine::Signal<>& musicStateChanged();

    // Settings snapshot taken when the panel opens.
    std::int32_t temp_allowDeletePassedLevels = 0;
    std::int32_t temp_allowUseMobileInternet = 0;
    std::int32_t temp_countStarsForDeletePassedlevels = 0;

    // The hint count on the free-hints button (scene data; may be empty).
    engine::Ref<engine::Text> countHints_text;

    // The parts that do the menu's jobs (game/menus/StartMenuParts.h), added
    // with Start_menu by addStartMenu; the scene's controls call them.
    struct Parts {
        engine::Ref<MenuScreens> screens;
        engine::Ref<MenuSettingsPanel> settings;
        engine::Ref<MenuSoundSwitches> sound;
        engine::Ref<MenuDownloadOptions> downloads;
        engine::Ref<MenuLanguageChoice> language;
        engine::Ref<MenuReset> reset;
        engine::Ref<MenuLinks> links;
        engine::Ref<MenuHintVideo> hintVideo;
        engine::Ref<MenuConsent> consent;
    } parts;

    // Sets both title lines to the smaller of their best-fit sizes.
    void correctFontOnAppName();
    // The back key, as if it went down now.
    void backKey();
    // Copies the levels shipped in the package into private storage, once.
    engine::Routine unpackStartLevels();
    // Shows the connectivity verdict every 5 seconds.
    engine::Routine updateTxtInternetStatus();

    // The settings panel's state machine, its switch at `child` (0 music,
    // 1 sounds) and its reset confirmation (child 6); null when the scene
    // has none.
    engine::Animator* settingsAnimator() const;
    engine::Toggle* settingsToggle(int child) const;
    engine::Object* resetConfirmation() const;

  protected:
    void onStart() override;
    void onUpdate() override;
};

// Adds Start_menu and its parts to the scene's manager object.
Start_menu* addStartMenu(engine::Object& manager);

}  // namespace game
