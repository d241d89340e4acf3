#pragma once
// The parts of the start menu's controller: components on "GameManager"
// beside Start_menu, one job each. Start_menu holds the scene's data and the
// settings snapshot and runs the start steps and the back key; the parts read
// and write that data and reach one another through Start_menu::parts. The
// scene's buttons call the parts directly. A part keeps a plain reference to
// its Start_menu: both live on the same object and die with it.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Widgets.h"

namespace game {

class Start_menu;

// Closes every open dropdown list under `panel` (and the blocker that waits
// for a tap outside it): a panel that goes takes its lists along.
void closeOpenLists(engine::Object* panel);

// The base of the parts: the Start_menu they serve.
class StartMenuPart : public engine::Component {
  public:
    explicit StartMenuPart(Start_menu& menu) : menu_(menu) {}

  protected:
    Start_menu& menu_;
};

// Where the menu leads: the level selection, the menu again, the about
// panel, and quitting.
class MenuScreens : public StartMenuPart {
  public:
    using StartMenuPart::StartMenuPart;
    // Sets the fader to In; one second later loads "select_level".
    void loadSelectLevel();
    // Sets the fader to In; one second later loads "start_menu".
    void reloadLevel();
    void about();
    void close_about();
    void btnExit();

  private:
    void fadeOutAndLoad(const char* scene);
    engine::Routine loadAfterFade(std::string scene);
};

// The settings panel opening and closing, with the dimming behind it.
class MenuSettingsPanel : public StartMenuPart {
  public:
    using StartMenuPart::StartMenuPart;
    // Opens the panel over the dimmed menu, shows the stored switches and
    // takes the snapshot of the download options.
    void showSettings();
    // The back key's close: the first close ever starts the downloader; a
    // later one asks for confirmation when the download options changed.
    void checkAndCloseSettings();
    void closeSettings();
    void btn_closeSettings();

  private:
    void disable_background_black();
};

// The music and sound switches.
class MenuSoundSwitches : public StartMenuPart {
  public:
    using StartMenuPart::StartMenuPart;
    // The switches show the stored settings, without firing their handlers.
    void showStored();
    void changeSetMusic();
    void changeSetSounds();
};

// The level-download options: downloads over mobile data, deleting passed
// levels and which ones, and the confirmation a changed option asks for.
class MenuDownloadOptions : public StartMenuPart {
  public:
    using StartMenuPart::StartMenuPart;
    // The toggles and the dropdown show the stored options (menu start).
    void setStateToggles();
    void setState_DrpSelectModeDeletePassedLevels();
    // Starts listening to the mobile-data toggle.
    void listenToMobileToggle();
    void changeMobileInternetToggle(bool on);
    void changeDeletePassedLevelsToggle();
    void changeDeletePassedLevelsModeDropdown(engine::Dropdown& dropdown);
    void stopDownloader();
    // The snapshot the panel compares with when it closes.
    void takeSnapshot();
    bool matchesSnapshot() const;
    void showAskConfirmationToManageLevels();
    void btn_YES_ConfirmationToManageLevels();
    void btn_NO_ConfirmationToManageLevels();
    void runDownloader();

  private:
    void closeAskConfirmationToManageLevels();
    void restartChecker();
};

// The language choice shown instead of the panel.
class MenuLanguageChoice : public StartMenuPart {
  public:
    using StartMenuPart::StartMenuPart;
    void showSelectLanguage();
    void closeSelectLanguage();
};

// The progress reset and its confirmation (child 6 of the panel).
class MenuReset : public StartMenuPart {
  public:
    using StartMenuPart::StartMenuPart;
    void showConfirmationResetProgress();
    void resetProgressNO();
    // Clears the store but the music and sound settings, the hint count and
    // the unlocked first level, and loads the menu again.
    void resetProgressYES();
};

// The links out of the game: the maker's other apps (after a question), the
// beta test, the social page and the privacy policy.
class MenuLinks : public StartMenuPart {
  public:
    using StartMenuPart::StartMenuPart;
    // Opens the developer page when the level scene asked for it.
    void openOurAppsIfAsked();
    void showBkgAskOpenOurApps();
    void closeBkgAskOpenOurApps();
    void show_ourapps();
    void openBetaVersion();
    void btn_OpenVK();
    void btn_PrivacyPolicy();

  private:
    void openLink(const std::string& url);
};

// The free-hints video and the hint count on its button.
class MenuHintVideo : public StartMenuPart {
  public:
    using StartMenuPart::StartMenuPart;
    // Shows a rewarded video; one watched to its end adds
    // Level_Manager::COUNT_ADDED_REWARDED_HINTS to the stored hint count.
    void getVideoAds();
    // Shows the stored hint count on the free-hints button.
    void updateHintsBadge();
};

// The advert consent: its dialog, and the button that reopens it once it was
// asked.
class MenuConsent : public StartMenuPart {
  public:
    using StartMenuPart::StartMenuPart;
    void openGDPRConsentDialog();
    void showAdsPersonalizationButton();
};

}  // namespace game
