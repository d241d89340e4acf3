#pragma once
// The controller of the scene "start_menu", on the object "GameManager".
//
// When the scene starts it writes the first-run defaults, opens the settings
// panel by itself until the player has closed it once, copies the levels that
// ship with the game into private storage (unpackStartLevels), starts the menu
// music, and refreshes the internet status icon every 5 seconds. Its public
// methods are the handlers of the menu's and the settings panel's controls.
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

    // ---- the menu
    void loadSelectLevel();
    void reloadLevel();
    void about();
    void close_about();
    void showBkgAskOpenOurApps();
    void closeBkgAskOpenOurApps();
    void show_ourapps();
    void openBetaVersion();
    void btn_OpenVK();
    void btn_PrivacyPolicy();
    // Shows a rewarded video; one watched to its end adds
    // Level_Manager::COUNT_ADDED_REWARDED_HINTS to the stored hint count.
    void getVideoAds();
    // Shows the stored hint count on the free-hints button.
    void updateHintsBadge();
    void btnExit();
    void openGDPRConsentDialog();
    void showAdsPersonalizationButton();
    // Sets both title lines to the smaller of their best-fit sizes.
    void correctFontOnAppName();
    // The back key, as if it went down now.
    void backKey();

    // ---- the settings panel (StartMenuSettings.cpp)
    void showSettings();
    void checkAndCloseSettings();
    void closeSettings();
    void btn_closeSettings();
    void changeSetMusic();
    void changeSetSounds();
    void changeMobileInternetToggle(bool on);
    void changeDeletePassedLevelsToggle();
    void changeDeletePassedLevelsModeDropdown(engine::Dropdown& dropdown);
    void stopDownloader();
    void btn_YES_ConfirmationToManageLevels();
    void btn_NO_ConfirmationToManageLevels();
    void showSelectLanguage();
    void closeSelectLanguage();
    void showConfirmationResetProgress();
    void resetProgressYES();
    void resetProgressNO();

    // Copies the levels shipped in the package into private storage, once.
    engine::Routine unpackStartLevels();
    // Shows the connectivity verdict every 5 seconds.
    engine::Routine updateTxtInternetStatus();

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    void setStateToggles();
    void setState_DrpSelectModeDeletePassedLevels();
    void showAskConfirmationToManageLevels();
    void closeAskConfirmationToManageLevels();
    void disable_background_black();
    void runDownloader();
    void restartChecker();
    void openLink(const std::string& url);
    engine::Animator* settingsAnimator() const;
    engine::Toggle* settingsToggle(int child) const;
    engine::Object* resetConfirmation() const;
    // Closes every open dropdown list under `panel` (and the blocker that
    // waits for a tap outside it): a panel that goes takes its lists along.
    static void closeOpenLists(engine::Object* panel);
    // Turns the screen black and loads the scene one second later.
    void fadeOutAndLoad(const char* scene);
    engine::Routine loadAfterFade(std::string scene);
};

}  // namespace game
