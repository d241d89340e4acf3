// The start menu: first-run defaults, unpacking, the back key, links, the
// consent button and the internet icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/ui/Animator.h"
#include "game/ads/consent/ConsentDialog.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/menus/Popups.h"
#include "platform/files/Files.h"
#include "platform/settings/Settings.h"
#include "tests/menus/menu_world.h"
#include "tests/support/log_recorder.h"

namespace {

using menutest::MenuWorld;

// The panel's state lives in this animator's flags, showSettings and selectLanguageShowed, which
// the tests read in place of anything drawn.
engine::Animator& settingsAnimator(game::Start_menu& menu) {
    return *menu.settings->getComponent<engine::Animator>();
}

TEST(StartMenu, FirstStartWritesDefaultsOpensTheSettingsAndUnpacksOneLevelAFrame) {
    MenuWorld w;
    game::Start_menu& menu = w.openStartMenu();
    // Each fallback differs from the expected default, so a key that was never written fails the
    // check.
    EXPECT_EQ(w.store.getInt(game::levelLockKey(1), 1), 0);
    EXPECT_EQ(w.store.getInt(game::keys::countHints, -1), 5);
    EXPECT_EQ(w.store.getInt(game::keys::countStarsForDeletePassedlevels, -1), 1);
    EXPECT_TRUE(settingsAnimator(menu).getBool("showSettings"));
    EXPECT_TRUE(menu.background_black->activeSelf());

    // The first archive is written in the start frame, one more each frame.
    for (int i = 1; i <= 3; ++i) {
        // In pass 1 level 1 exists and level 2 does not; the frame that ends the pass adds level
        // 2. In pass 3 all three levels are there but the marker is still 0, and it takes one more
        // frame to set it. An interrupted unpacking is therefore not taken for a finished one.
        EXPECT_TRUE(game::Level_Manager::checkLevelExist(i)) << i;
        EXPECT_FALSE(game::Level_Manager::checkLevelExist(i + 1)) << i;
        EXPECT_EQ(w.store.getInt(game::keys::firstTimeUnpackStartLevels, 0), 0);
        w.engine.loop().runFrame();
    }
    EXPECT_EQ(w.store.getInt(game::keys::firstTimeUnpackStartLevels, 0), 1);
}

TEST(StartMenu, StoredValuesStandAndOnlyAbsentKeysGetDefaults) {
    MenuWorld w;
    // Zero is a real choice of the player, so the defaults must depend on whether the key exists
    // and not on its value.
    w.store.setInt(game::keys::countHints, 0);
    w.store.setInt(game::keys::countStarsForDeletePassedlevels, 0);
    w.store.setInt(game::keys::downloaderFirstShowed, 1);
    // Level 1 is the exception to the rule: its stored 3 is overwritten with 0, which means open.
    w.store.setInt(game::levelLockKey(1), 3);
    game::Start_menu& menu = w.openStartMenu();
    w.engine.loop().runFrames(3);
    EXPECT_EQ(w.store.getInt(game::keys::countHints, -1), 0);
    EXPECT_EQ(w.store.getInt(game::keys::countStarsForDeletePassedlevels, -1), 0);
    EXPECT_EQ(w.store.getInt(game::levelLockKey(1), 1), 0);  // level 1 always opens
    EXPECT_FALSE(settingsAnimator(menu).getBool("showSettings"));
}

TEST(StartMenu, UnpackingLeavesPresentArchivesAndRunsAgainAfterTheMarkerIsGone) {
    MenuWorld w;
    // Level 2 is in place before the first start, and its bytes are compared afterwards to show
    // that unpacking skips an archive that exists rather than copying over it.
    ASSERT_TRUE(menutest::writeLevelWithPreview(2));
    const auto before = platform::readFile(game::Level_Manager::archivePath(2));
    w.openStartMenu();
    // Three levels at one a frame, plus the frame that sets the marker, fit into the start and
    // these four frames.
    w.engine.loop().runFrames(4);
    EXPECT_TRUE(game::Level_Manager::checkLevelExist(1));
    EXPECT_TRUE(game::Level_Manager::checkLevelExist(3));
    EXPECT_EQ(platform::readFile(game::Level_Manager::archivePath(2)), before);

    // Marker set: a deleted level stays deleted at the next start.
    platform::remove(game::Level_Manager::archivePath(1));
    w.openStartMenu();
    w.engine.loop().runFrames(4);
    EXPECT_FALSE(game::Level_Manager::checkLevelExist(1));

    // Marker gone (a progress reset): the copy runs again.
    w.store.deleteAll();
    // Level 1 is still missing at this point. Clearing the store removes the marker as well, which
    // is what lets the next start bring it back.
    w.openStartMenu();
    w.engine.loop().runFrames(4);
    EXPECT_TRUE(game::Level_Manager::checkLevelExist(1));
}

// A copy that fails is logged, leaves the marker unset and runs again at the
// next start: nothing is playable without the three levels.
TEST(StartMenu, AFailedCopyIsLoggedAndTriedAgainAtTheNextStart) {
    // Each case breaks one end of the copy, the source or the destination, and then mends it so
    // that the second start can succeed.
    const struct {
        const char* what;
        std::function<void()> breakIt, mendIt;
    } cases[] = {
        {"missing package levels",
         [] {
             // An empty folder as the resources root leaves the package without a single level to
             // read.
             const std::string empty = platform::storagePath("no_resources");
             platform::createFolder(empty);
             platform::setResourcesRoot(empty);
         },
         [] {}},
        // A full disk fails the same way: no archive can be written.
        {"levels folder cannot be written",
         [] { platform::writeFile(platform::storagePath("levels"), std::string_view("file")); },
         [] { platform::remove(platform::storagePath("levels")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuWorld w;
        testsupport::LogRecorder log;
        // The resources root outlives the world, so it is saved before a case can change it and
        // put back below for the second start and the tests that follow.
        const std::string oldRoot = platform::resourcesRoot();
        platform::remove(platform::storagePath("levels/1.zip"));
        // The folder has to go before breakIt runs, because the second case puts a plain file at
        // that very path so that no folder can be made there.
        std::filesystem::remove_all(platform::storagePath("levels"));
        c.breakIt();
        w.openStartMenu();
        w.engine.loop().runFrames(4);
        // One message for each of the three levels: a failed copy does not keep the next level
        // from being tried.
        EXPECT_EQ(log.count("Exception in unpackStartLevels(): "), 3);
        EXPECT_EQ(w.store.getInt(game::keys::firstTimeUnpackStartLevels, 0), 0);
        EXPECT_FALSE(game::Level_Manager::checkLevelExist(1));

        platform::setResourcesRoot(oldRoot);
        // The resources root is already back by now, so the first case has nothing left to mend.
        // The second removes the file that blocks the folder.
        c.mendIt();
        w.openStartMenu();
        w.engine.loop().runFrames(4);
        for (int i = 1; i <= 3; ++i) EXPECT_TRUE(game::Level_Manager::checkLevelExist(i)) << i;
        EXPECT_EQ(w.store.getInt(game::keys::firstTimeUnpackStartLevels, 0), 1);
    }
}

// What is open before the back key, and what the key does.
struct BackCase {
    const char* name;
    std::function<void(MenuWorld&, game::Start_menu&)> setUp;
    std::function<bool(MenuWorld&, game::Start_menu&)> expected;
};

TEST(StartMenu, TheBackKeyClosesTheTopmostThingOrQuits) {
    // The rows run from the topmost thing down to the bare menu. All of them begin as a first
    // start, with the settings panel open, so a row that needs the panel out of the way closes it
    // in its setup.
    const std::vector<BackCase> cases = {
        {"the consent dialog over the settings closes first, storing its answer",
         [](MenuWorld& w, game::Start_menu&) {
             // The toggle starts switched on and is not touched, so closing with the back key
             // stores the answer 2 for it.
             consent::Dialog()
                 .addToggleSection("Ads", "Ads Personalization", "About adverts.", true)
                 .show(w.engine);
             w.engine.loop().runFrame();
         },
         [](MenuWorld& w, game::Start_menu& m) {
             // One press closes one layer: the dialog has gone, but the panel beneath it is still
             // open and the game does not quit.
             return !consent::Dialog::isVisible(w.engine) && w.store.getInt("GDPR_Ads", 0) == 2 &&
                    settingsAnimator(m).getBool("showSettings") && !w.engine.loop().quitRequested();
         }},
        {"the about panel closes first",
         [](MenuWorld&, game::Start_menu& m) {
             // Both layers are opened so that their order shows: About has to close while the
             // reset confirmation, child 6 of the panel, stays up.
             m.parts.screens->about();
             m.parts.reset->showConfirmationResetProgress();
         },
         [](MenuWorld& w, game::Start_menu& m) {
             return !m.background_about->activeSelf() && m.settings->child(6)->activeSelf() &&
                    !w.engine.loop().quitRequested();
         }},
        {"then the reset confirmation",
         [](MenuWorld&, game::Start_menu& m) { m.parts.reset->showConfirmationResetProgress(); },
         [](MenuWorld&, game::Start_menu& m) {
             return !m.settings->child(6)->activeSelf() &&
                    settingsAnimator(m).getBool("showSettings");
         }},
        {"then the language choice goes back to the panel",
         [](MenuWorld&, game::Start_menu& m) { m.parts.language->showSelectLanguage(); },
         [](MenuWorld&, game::Start_menu& m) {
             return !settingsAnimator(m).getBool("selectLanguageShowed") &&
                    settingsAnimator(m).getBool("showSettings");
         }},
        {"then the panel closes, the first time without a question",
         [](MenuWorld&, game::Start_menu&) {},
         [](MenuWorld& w, game::Start_menu& m) {
             // The missing marker makes this a first close: it stores 1, records a single run and
             // asks nothing.
             return !settingsAnimator(m).getBool("showSettings") &&
                    w.store.getInt(game::keys::downloaderFirstShowed, 0) == 1 &&
                    w.calls == std::vector<std::string>{"run"};
         }},
        {"then the info popup closes",
         [](MenuWorld& w, game::Start_menu& m) {
             // The panel would take the back key before the popup, so it is closed first, and the
             // run that its first close records is cleared.
             m.parts.settings->checkAndCloseSettings();
             w.calls.clear();
             m.parts.screens->about();
             // The info button is clicked while About is open. About is then closed, which leaves
             // the popup as the topmost thing.
             w.engine.find("btn_info")->getComponent<engine::Button>()->click();
             m.parts.screens->close_about();
             w.engine.loop().runFrames(2);
         },
         [](MenuWorld& w, game::Start_menu&) {
             // The popup is a copy made at run time, hence the name. After one frame it is still
             // there with its flag lowered, as it is removed only once its closing has played.
             engine::Object* info = w.engine.find("info_bkg(Clone)");
             return info && !info->getComponent<engine::Animator>()->getBool("infoBkgIsOpened") &&
                    !w.engine.loop().quitRequested();
         }},
        {"the other-apps question does not hold the key: it quits",
         [](MenuWorld&, game::Start_menu& m) {
             // With the panel closed, only the question is left over the menu, and it does not
             // keep the key from quitting.
             m.parts.settings->checkAndCloseSettings();
             m.parts.links->showBkgAskOpenOurApps();
         },
         [](MenuWorld& w, game::Start_menu&) { return w.engine.loop().quitRequested(); }},
    };
    for (const BackCase& c : cases) {
        MenuWorld w;
        game::Start_menu& menu = w.openStartMenu();
        // These frames let the menu finish starting before the setup changes what is open.
        w.engine.loop().runFrames(2);
        c.setUp(w, menu);
        w.harness.backend.input().back();
        w.engine.loop().runFrame();
        EXPECT_TRUE(c.expected(w, menu)) << c.name;
    }
}

TEST(StartMenu, TheClosingInfoPopupRemovesItself) {
    MenuWorld w;
    game::Start_menu& menu = w.openStartMenu();
    menu.parts.settings->checkAndCloseSettings();
    menu.parts.screens->about();
    w.engine.loop().runFrame();
    w.engine.find("btn_info")->getComponent<engine::Button>()->click();
    // Lets the popup finish opening, so that the close begins from its settled state.
    w.engine.loop().runFrames(30);
    engine::Object* info = w.engine.find("info_bkg(Clone)");
    ASSERT_TRUE(info);
    info->getComponent<game::ShopInfo>()->closeInfo();
    // closeInfo only begins the closing. The object disappears by itself within these frames, and
    // no other call here removes it.
    w.engine.loop().runFrames(30);
    EXPECT_FALSE(w.engine.find("info_bkg(Clone)"));
}

TEST(StartMenu, LinksGoToTheSystemAndTheLevelScenesRequestOpensTheStorePageOnce) {
    MenuWorld w;
    const platform::Settings& s = platform::currentSettings();
    // The request is a static flag, so it carries over from a level scene to the menu. The menu
    // has to lower it once the page is opened, or each later start would open the page again.
    game::Level_Manager::showOurApps = true;
    game::Start_menu& menu = w.openStartMenu();
    EXPECT_EQ(w.device.opened, std::vector<std::string>{s.developerPageUrl});
    EXPECT_FALSE(game::Level_Manager::showOurApps);

    w.device.opened.clear();
    // The click order fixes the order of the first three addresses in the list compared below.
    for (const char* name : {"btn_beta", "btn_openVK", "btn_privacy"}) {
        w.engine.find(name)->getComponent<engine::Button>()->click();
    }
    menu.parts.links->showBkgAskOpenOurApps();
    // Accepting the question hides it and opens the developer page, which is the fourth address.
    menu.parts.links->show_ourapps();
    EXPECT_FALSE(menu.bkgAskOpenOurApps->activeSelf());
    EXPECT_EQ(w.device.opened, (std::vector<std::string>{s.betaTestingUrl, s.socialPageUrl,
                                                         s.privacyPolicyUrl, s.developerPageUrl}));

    w.device.opened.clear();
    // A second start with the flag already lowered opens nothing.
    w.openStartMenu();
    EXPECT_TRUE(w.device.opened.empty());
}

TEST(StartMenu, ThePersonalizationButtonShowsOnceConsentWasAskedWhateverTheValue) {
    // Here -2 means that no key is written at all. The values 0 and 1 are both stored, and both
    // must show the button: what counts is that an answer exists, not what it was.
    for (int stored : {-2, 0, 1}) {
        MenuWorld w;
        if (stored > -2) w.store.setInt(game::keys::GDPR_showed, stored);
        game::Start_menu& menu = w.openStartMenu();
        EXPECT_EQ(menu.btn_adsPersonalization->activeSelf(), stored > -2) << stored;
    }
}

TEST(StartMenu, TheInternetIconFollowsTheVerdictEveryFiveSeconds) {
    MenuWorld w;
    game::Start_menu& menu = w.openStartMenu();
    EXPECT_EQ(menu.sp_statusInternet->sprite, menu.sp_internetNO);
    // The verdict changes right after the start, but the icon keeps showing the old one until the
    // next check. It is unchanged at 4 seconds, and at 5.2 the check at 5 seconds has passed.
    w.internetOk = true;
    w.engine.loop().runSeconds(4);
    EXPECT_EQ(menu.sp_statusInternet->sprite, menu.sp_internetNO);
    w.engine.loop().runSeconds(1.2);
    EXPECT_EQ(menu.sp_statusInternet->sprite, menu.sp_internetOK);
}

TEST(StartMenu, PlayFadesOutAndOpensTheSelectionASecondLater) {
    MenuWorld w;
    // Keeps the settings panel from opening by itself, as it would on a first start.
    w.store.setInt(game::keys::downloaderFirstShowed, 1);
    w.openStartMenu();
    w.engine.loop().runFrames(2);
    w.engine.find("btn_play")->getComponent<engine::Button>()->click();
    // The two waits bracket the one-second delay: at 0.9 seconds the menu is still loaded, and at
    // 1.1 the level selection has replaced it.
    w.engine.loop().runSeconds(0.9);
    EXPECT_EQ(w.engine.scenes().sceneName(), "start_menu");
    w.engine.loop().runSeconds(0.2);
    EXPECT_EQ(w.engine.scenes().sceneName(), "select_level");
}

}  // namespace
