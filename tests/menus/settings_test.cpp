// The settings panel: switches, the snapshot and its confirmation, the
// first close, and the progress reset.
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/menus/AudioIntroController.h"
#include "tests/menus/menu_world.h"

namespace {

using menutest::MenuWorld;
using Calls = std::vector<std::string>;

// The animator flag changes inside the call that opens or closes the panel, before the animation
// has moved anything. A test can therefore check it at once, but must run frames before it looks
// at what is on screen.
bool panelOpen(game::Start_menu& m) {
    return m.settings->getComponent<engine::Animator>()->getBool("showSettings");
}

// A menu whose panel was closed once before, opened again.
game::Start_menu& reopened(MenuWorld& w) {
    // The marker has to be stored before the menu opens. Without it the start counts as a first
    // one, the panel opens by itself, and its close takes the first-time path.
    w.store.setInt(game::keys::downloaderFirstShowed, 1);
    game::Start_menu& menu = w.openStartMenu();
    w.engine.loop().runFrames(2);
    menu.parts.settings->showSettings();
    // Drops the calls recorded during start-up, so a test compares only those it causes itself.
    // The returned menu lives in the scene of this world and must not be used after the scene is
    // loaded again.
    w.calls.clear();
    return menu;
}

// Taps the centre of a named UI element through the real input path.
void tapOn(MenuWorld& w, const char* name) {
    // Layout has to be up to date before the centre is read, or the tap could land where the
    // element no longer is.
    engine::Canvas::forceUpdateCanvases(w.engine);
    engine::Object* o = w.engine.find(name);
    // A failed assertion leaves this helper only. The calling test records the failure and goes on
    // with its next line.
    ASSERT_TRUE(o) << name;
    const auto centre = engine::screenCentreOf(*o);
    ASSERT_TRUE(centre) << name;
    // The centre is measured from the bottom of the screen and the tap from the top, so y is
    // flipped. On a screen 1000 high, a centre at y 300 is tapped at 700.
    w.harness.backend.input().tap(centre->x, float(w.engine.screenHeight()) - centre->y, true);
    w.engine.loop().runFrames(3);
}

TEST(Settings, APanelThatGoesTakesItsOpenListAndTheNextTapReachesTheMenu) {
    const std::vector<std::pair<const char*, std::function<void(MenuWorld&, game::Start_menu&)>>>
        closers = {
            {"the back key",
             [](MenuWorld& w, game::Start_menu&) {
                 // The key press is acted on in the next frame, so one frame follows it.
                 w.harness.backend.input().back();
                 w.engine.loop().runFrame();
             }},
            {"the close button",
             [](MenuWorld&, game::Start_menu& m) { m.parts.settings->btn_closeSettings(); }},
            {"the language choice",
             [](MenuWorld&, game::Start_menu& m) { m.parts.language->showSelectLanguage(); }},
        };
    for (const auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        MenuWorld w;
        game::Start_menu& menu = reopened(w);
        w.engine.loop().runSeconds(0.5);  // the panel is open
        engine::Dropdown& mode = *menu.drp_selectModeDeletePassedLevels;
        // The open list brings a full-screen Blocker object with it. Both are asserted here, so
        // that finding neither of them after the close proves that the close removed them.
        mode.show();
        ASSERT_TRUE(mode.isShown());
        ASSERT_TRUE(w.engine.find("Blocker"));
        close(w, menu);
        // The dimming outlasts the panel by about a second, and while it is up it would cover the
        // menu, so the wait is longer than that.
        w.engine.loop().runSeconds(1.2);  // the panel has gone, the dimming too
        EXPECT_FALSE(mode.isShown());
        EXPECT_FALSE(w.engine.find("Blocker"));
        if (std::string(name) == "the language choice") continue;  // no menu under it
        // This goes through real input on purpose: a Blocker left behind would swallow the first
        // tap and About would stay closed.
        tapOn(w, "btn_about");
        EXPECT_TRUE(menu.background_about->activeSelf()) << "the first tap opens About";
    }
}

// The engine closes a list whose panel shrinks or fades it away, whoever
// hides the panel.
TEST(Settings, AListScaledAwayWithItsPanelCloses) {
    MenuWorld w;
    game::Start_menu& menu = reopened(w);
    w.engine.loop().runSeconds(0.5);
    engine::Dropdown& mode = *menu.drp_selectModeDeletePassedLevels;
    mode.show();
    // Sets the flag directly instead of calling the settings code, so that code gets no chance to
    // close the list. Only the engine's own handling of a vanishing panel can make the checks
    // below pass.
    menu.settings->getComponent<engine::Animator>()->setBool("showSettings", false);
    w.engine.loop().runSeconds(0.5);
    EXPECT_FALSE(mode.isShown());
    EXPECT_FALSE(w.engine.find("Blocker"));
}

TEST(Settings, ClosingWithoutChangesClosesAtOnceEvenWithTheDeleteKeyNeverStored) {
    MenuWorld w;
    game::Start_menu& menu = reopened(w);
    // The key must be absent for this test to mean anything: an absent value has to compare equal
    // to the snapshot taken when the panel opened, or the close would ask about a change nobody
    // made.
    EXPECT_FALSE(w.store.hasKey(game::keys::allowDeletePassedLevels));
    menu.parts.settings->checkAndCloseSettings();
    EXPECT_FALSE(panelOpen(menu));
    EXPECT_FALSE(menu.askConfirmationToManageLevels->activeSelf());
    // A close without changes leaves the delivery alone, whereas a confirmed change records
    // restart, stop and run.
    EXPECT_TRUE(w.calls.empty());
    // The dimming goes a second later.
    w.engine.loop().runSeconds(1.1);
    EXPECT_FALSE(menu.background_black->activeSelf());
}

TEST(Settings, MobileDataOnAndOffAgainAsksNothingButRestartsTheDeliveryEachTime) {
    MenuWorld w;
    game::Start_menu& menu = reopened(w);
    // The value is stored by the switch itself, without waiting for the panel to close.
    menu.tgl_mobileInternet->setIsOn(true);
    EXPECT_EQ(w.store.getInt(game::keys::allowUseMobileInternet, 0), 1);
    menu.tgl_mobileInternet->setIsOn(false);
    // Each flip records stop, restart, run, so two flips give six entries. Going back to the old
    // value does not cancel the first restart.
    EXPECT_EQ(w.calls, (Calls{"stop", "restart", "run", "stop", "restart", "run"}));
    // The switch is back where it was when the panel opened, so the close has nothing to ask.
    menu.parts.settings->checkAndCloseSettings();
    EXPECT_FALSE(panelOpen(menu));
}

TEST(Settings, AChangeAsksUntilConfirmedAndNoKeepsTheChange) {
    MenuWorld w;
    game::Start_menu& menu = reopened(w);
    // Switching deletion off is stored as 0 straight away, before any confirmation, and hides the
    // mode list, which has no use without it. The fallback of 1 in the check shows that 0 was
    // really written.
    menu.tgl_deletePassedLevels->setIsOn(false);
    EXPECT_EQ(w.store.getInt(game::keys::allowDeletePassedLevels, 1), 0);
    EXPECT_FALSE(menu.drp_selectModeDeletePassedLevels->object()->activeSelf());

    // With a difference from the snapshot the close is held back: the panel stays, and the
    // question takes the place of the level options.
    menu.parts.settings->checkAndCloseSettings();
    EXPECT_TRUE(panelOpen(menu));
    EXPECT_TRUE(menu.askConfirmationToManageLevels->activeSelf());
    EXPECT_FALSE(menu.settingsLevelsManager->activeSelf());

    // No removes the question but neither reverts the switch nor accepts the change. The snapshot
    // still differs, so the back key brings the same question up again.
    menu.parts.downloads->btn_NO_ConfirmationToManageLevels();
    EXPECT_TRUE(panelOpen(menu));
    EXPECT_FALSE(menu.tgl_deletePassedLevels->isOn());
    w.harness.backend.input().back();
    w.engine.loop().runFrame();
    EXPECT_TRUE(menu.askConfirmationToManageLevels->activeSelf());

    // Cleared so that the list below holds only what Yes causes. The order is part of the check,
    // and it differs from the mobile data switch, which stops before it restarts.
    w.calls.clear();
    menu.parts.downloads->btn_YES_ConfirmationToManageLevels();
    EXPECT_FALSE(panelOpen(menu));
    EXPECT_TRUE(menu.settingsLevelsManager->activeSelf());
    EXPECT_EQ(w.calls, (Calls{"restart", "stop", "run"}));
}

TEST(Settings, ChangingOnlyTheDeletionModeAsksForConfirmation) {
    MenuWorld w;
    game::Start_menu& menu = reopened(w);
    // The default mode is 1, so 0 counts as a change. Reading with a fallback of -1 tells a stored
    // 0 from a missing key.
    menu.drp_selectModeDeletePassedLevels->setValue(0);
    EXPECT_EQ(w.store.getInt(game::keys::countStarsForDeletePassedlevels, -1), 0);
    menu.parts.settings->checkAndCloseSettings();
    EXPECT_TRUE(menu.askConfirmationToManageLevels->activeSelf());
}

TEST(Settings, TheMusicSwitchStopsAndRestartsTheMenuMusic) {
    MenuWorld w;
    game::Start_menu& menu = reopened(w);
    // The music needs a few frames after the menu opens before it can be expected to play.
    w.engine.loop().runFrames(3);
    auto* music = w.engine.findByType<game::AudioIntroController>();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->playing());
    // The switches are reached by position: child 0 is the music and child 1 the sounds.
    // Reordering the children of the panel breaks these lookups.
    auto* toggle = menu.settings->child(0)->getComponent<engine::Toggle>();
    toggle->setIsOn(false);
    EXPECT_EQ(w.store.getInt(game::keys::enable_music, 1), 0);
    EXPECT_FALSE(music->playing());
    toggle->setIsOn(true);
    // Stopping shows at once, but starting again is given two frames before the check.
    w.engine.loop().runFrames(2);
    EXPECT_TRUE(music->playing());
    menu.settings->child(1)->getComponent<engine::Toggle>()->setIsOn(false);
    EXPECT_EQ(w.store.getInt(game::keys::enable_sounds, 1), 0);
}

TEST(Settings, AResetKeepsMusicSoundsAndHintsAndStartsOverOtherwise) {
    MenuWorld w;
    game::Start_menu& menu = reopened(w);
    // The kept values are set away from their defaults, music off and 7 hints instead of 5. A
    // reset that merely wrote the defaults back would fail the checks below.
    menu.settings->child(0)->getComponent<engine::Toggle>()->setIsOn(false);
    w.store.setInt(game::keys::countHints, 7);
    w.store.setInt(game::levelLockKey(2), 0);
    w.store.setInt(game::levelScoreKey(1), 40);
    w.store.setInt(game::keys::GDPR_showed, 1);
    menu.parts.reset->showConfirmationResetProgress();
    menu.parts.reset->resetProgressYES();
    EXPECT_FALSE(menu.settings->child(6)->activeSelf());
    EXPECT_EQ(w.store.getInt(game::keys::enable_music, 1), 0);
    // The fallback is 0 here, so the reset has to leave a stored 1 and not just a missing key.
    EXPECT_EQ(w.store.getInt(game::keys::enable_sounds, 0), 1);
    EXPECT_EQ(w.store.getInt(game::keys::countHints, 0), 7);
    // Level 1 is open again right after the reset, before the menu has been reloaded.
    EXPECT_EQ(w.store.getInt(game::levelLockKey(1), 1), 0);
    // Clearing the last two markers is what makes the next start behave as a first one: the panel
    // opens by itself and the starting levels are unpacked again.
    for (const std::string& key :
         {game::levelLockKey(2), game::levelScoreKey(1), std::string(game::keys::GDPR_showed),
          std::string(game::keys::downloaderFirstShowed),
          std::string(game::keys::firstTimeUnpackStartLevels)}) {
        EXPECT_FALSE(w.store.hasKey(key)) << key;
    }

    w.engine.loop().runSeconds(1.1);  // the fade, then the menu again
    // The scene has been loaded anew, so the earlier menu reference is no longer valid and the new
    // menu is looked up.
    auto* again = w.engine.findByType<game::Start_menu>();
    ASSERT_TRUE(again);
    w.engine.loop().runFrame();
    EXPECT_TRUE(panelOpen(*again));
    // The mode was cleared with the rest, and the new menu writes its default of 1 again.
    EXPECT_EQ(w.store.getInt(game::keys::countStarsForDeletePassedlevels, -1), 1);
    EXPECT_FALSE(w.engine.findByType<game::AudioIntroController>()->playing());
}

}  // namespace

namespace {

TEST(Settings, TheSettingsButtonOpensThePanelThroughTheInputPath) {
    menutest::MenuWorld w;
    w.store.setInt(game::keys::downloaderFirstShowed, 1);
    game::Start_menu& menu = w.openStartMenu();
    w.engine.loop().runFrames(3);
    // The closed panel is scaled to zero rather than deactivated, so its scale tells whether it
    // can be seen.
    EXPECT_EQ(menu.settings->transform().localScale().x, 0);
    ASSERT_TRUE(engine::tapObject(w.engine, *w.engine.find("btn_settings")));
    // The flag would be set much sooner; 40 frames let the opening animation bring the scale to 1,
    // within a small tolerance.
    w.engine.loop().runFrames(40);
    EXPECT_TRUE(panelOpen(menu));
    EXPECT_NEAR(menu.settings->transform().localScale().x, 1, 1e-3);
}

}  // namespace

namespace {

// Taps a control of the settings panel, by its path under the panel, through
// the real input path, and lets the panel's animations settle.
void tapPanel(MenuWorld& w, game::Start_menu& menu, const char* path) {
    engine::Canvas::forceUpdateCanvases(w.engine);
    engine::Object* o = menu.settings->findChild(path);
    ASSERT_TRUE(o) << path;
    // A control under a hidden parent fails here with its path, instead of showing up later as a
    // tap that did nothing.
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    ASSERT_TRUE(engine::tapObject(w.engine, *o)) << path;
    // The next tap in a case may aim at something this one reveals, such as a confirmation button,
    // so the animation has to finish first.
    w.engine.loop().runFrames(40);
}

// One row of the table: the taps are made in order, each on a settled panel, and the check runs
// once after the last of them.
struct PanelControlCase {
    const char* name;
    // The panel opens by itself on a first start; otherwise it is opened
    // over a menu whose panel was closed once before.
    bool firstStart;
    std::vector<const char*> taps;
    std::function<void(MenuWorld&, game::Start_menu&)> check;
};

TEST(Settings, EachControlOfThePanelDoesItsOwnJobWhenTapped) {
    const std::vector<PanelControlCase> cases = {
        {"the close button's first close starts the downloader",
         true,
         {"header/btn_close"},
         [](MenuWorld& w, game::Start_menu& m) {
             EXPECT_FALSE(panelOpen(m));
             EXPECT_EQ(w.store.getInt(game::keys::downloaderFirstShowed, 0), 1);
             // The first close only starts the downloader. It asks no question and records no stop
             // or restart.
             EXPECT_EQ(w.calls, (Calls{"run"}));
         }},
        {"the close button asks about a changed option, and yes applies it",
         false,
         {"settingsLevelsManager/tgl_deletePassedLevels", "header/btn_close",
          "askConfirmationToManageLevels/btn_yes"},
         [](MenuWorld& w, game::Start_menu& m) {
             // Three taps lead here: the switch goes from on to off, the close raises the
             // question, and Yes applies it and closes the panel.
             EXPECT_FALSE(panelOpen(m));
             EXPECT_EQ(w.store.getInt(game::keys::allowDeletePassedLevels, 1), 0);
             EXPECT_EQ(w.calls, (Calls{"restart", "stop", "run"}));
         }},
        {"no keeps the panel open with the question gone",
         false,
         {"settingsLevelsManager/tgl_deletePassedLevels", "header/btn_close",
          "askConfirmationToManageLevels/btn_no"},
         [](MenuWorld& w, game::Start_menu& m) {
             EXPECT_TRUE(panelOpen(m));
             // The question hides the level options while it is up, so seeing them active again
             // shows that it has gone.
             EXPECT_TRUE(m.settingsLevelsManager->activeSelf());
             EXPECT_TRUE(w.calls.empty());
         }},
        {"the music switch stores the music only",
         false,
         {"tgl_music"},
         [](MenuWorld& w, game::Start_menu&) {
             // The fallbacks are both 1, so the music must have been stored as 0, while the sounds
             // may be stored as 1 or not stored at all. The next case mirrors this.
             EXPECT_EQ(w.store.getInt(game::keys::enable_music, 1), 0);
             EXPECT_EQ(w.store.getInt(game::keys::enable_sounds, 1), 1);
         }},
        {"the sounds switch stores the sounds only",
         false,
         {"tgl_sounds"},
         [](MenuWorld& w, game::Start_menu&) {
             EXPECT_EQ(w.store.getInt(game::keys::enable_sounds, 1), 0);
             EXPECT_EQ(w.store.getInt(game::keys::enable_music, 1), 1);
         }},
        {"no to the reset keeps the progress",
         false,
         {"footer/btn_reset", "resetConfirmation/box/btn_no"},
         [](MenuWorld& w, game::Start_menu& m) {
             EXPECT_FALSE(m.resetConfirmation()->activeSelf());
             // With a fallback of 1, a deleted key would read as locked. Reading 0 proves that the
             // stored progress survived.
             EXPECT_EQ(w.store.getInt(game::levelLockKey(2), 1), 0);
         }},
        {"yes to the reset clears it",
         false,
         {"footer/btn_reset", "resetConfirmation/box/btn_yes"},
         [](MenuWorld& w, game::Start_menu&) {
             EXPECT_FALSE(w.store.hasKey(game::levelLockKey(2)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld w;
        // An unlocked level 2 is the piece of progress that the two reset cases look for
        // afterwards.
        w.store.setInt(game::levelLockKey(2), 0);
        if (!c.firstStart) w.store.setInt(game::keys::downloaderFirstShowed, 1);
        game::Start_menu& menu = w.openStartMenu();
        w.engine.loop().runFrames(3);
        if (!c.firstStart) menu.parts.settings->showSettings();
        w.engine.loop().runFrames(70);  // the fade-in and the panel's opening
        // Start-up and opening the panel may record calls of their own; the checks want only those
        // made by the taps.
        w.calls.clear();
        for (const char* path : c.taps) tapPanel(w, menu, path);
        c.check(w, menu);
    }
}

}  // namespace
