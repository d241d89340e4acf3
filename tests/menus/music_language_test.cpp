// The menu music player across scenes, the language choice and its flag, and
// buttons lighting up under the mouse.
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/ui/Layout.h"
#include "game/core/Keys.h"
#include "game/menus/AudioIntroController.h"
#include "game/menus/Language.h"
#include "game/services/LocalizedText.h"
#include "tests/menus/menu_world.h"
#include "tests/support/log_recorder.h"

namespace {

using menutest::MenuWorld;

int players(MenuWorld& w) {
    return int(w.engine.findAllByType<game::AudioIntroController>(true).size());
}

TEST(MenuMusic, OnePlayerAndOneSubscriptionSurviveTheMenusAndTheMusicGoesOn) {
    MenuWorld w;
    w.openStartMenu();
    w.engine.loop().runFrames(3);
    auto* music = w.engine.findByType<game::AudioIntroController>();
    ASSERT_TRUE(music && music->playing());
    // Counted once the first menu is up. If each visit subscribed again without dropping the old
    // subscription, the three round trips below would raise this number.
    const int listeners = game::Start_menu::musicStateChanged().count();
    for (int visit = 0; visit < 3; ++visit) {
        w.openSelection();
        w.engine.loop().runFrames(2);
        w.openStartMenu();
        w.engine.loop().runFrames(2);
    }
    EXPECT_EQ(players(w), 1);
    // The count alone would also pass if a new player had replaced the first; the same pointer
    // shows that the first one was kept.
    EXPECT_EQ(w.engine.findByType<game::AudioIntroController>(), music);
    EXPECT_EQ(game::Start_menu::musicStateChanged().count(), listeners);
    EXPECT_TRUE(music->playing());
}

TEST(MenuMusic, WithMusicOffNoMenuStartsIt) {
    MenuWorld w;
    // Written before the scene opens, so the menu finds the music off from its first frame.
    w.store.setInt(game::keys::enable_music, 0);
    w.openStartMenu();
    w.engine.loop().runFrames(3);
    w.openSelection();
    w.engine.loop().runFrames(3);
    auto* music = w.engine.findByType<game::AudioIntroController>();
    // The player exists even with the music off. Requiring it here keeps the next check from
    // passing for want of a player.
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->playing());
}

TEST(LanguageFlag, CodesMapToTheirFlagPositionsAndOthersLeaveTheFlag) {
    // Only exact codes match: the region in pt-BR and the capitals in DE give -1, just as an
    // unlisted language does. The positions have a gap, since ru is 9 and zh is 11.
    const std::vector<std::pair<std::string, int>> table = {
        {"de", 1}, {"en", 2}, {"es", 3},  {"fr", 4},     {"it", 5},  {"ja", 6}, {"ko", 7},
        {"pt", 8}, {"ru", 9}, {"zh", 11}, {"pt-BR", -1}, {"DE", -1}, {"", -1},  {"sv", -1}};
    for (const auto& [code, position] : table) {
        EXPECT_EQ(game::DropdownSelectLanguage::flagPosition(code), position) << code;
    }
}

TEST(LanguageChoice, ChoosingALanguageShowsItEverywhereAtOnceAndKeepsTheFlagInStep) {
    MenuWorld w;
    testsupport::LogRecorder log;
    game::Start_menu& menu = w.openStartMenu();
    menu.parts.language->showSelectLanguage();
    w.engine.loop().runFrames(3);
    engine::Object* dd = menu.dropdownSelectLanguage.get();
    ASSERT_TRUE(dd && dd->activeInHierarchy());
    auto* dropdown = dd->getComponent<engine::Dropdown>();
    auto* flag = dd->getComponent<game::DropdownSelectLanguage>();
    // The table of this world lists en and ru.
    ASSERT_EQ(dropdown->options.size(), 2u);
    EXPECT_EQ(dropdown->options[1].text, "Русский");
    // Flags go by the position of the language code, not by the place in the dropdown: en is
    // option 0 here but flag 2, and ru is option 1 but flag 9.
    EXPECT_EQ(flag->image->sprite, flag->flags[2]);

    // A text bound to a term in a panel that is not shown changes too.
    engine::Object* holder = w.engine.find("Canvas")->addChild("probe");
    auto* probe = holder->addComponent<engine::Text>();
    holder->addComponent<game::LocalizedText>()->term = "level_fixture";
    // Hidden before the language changes, so the new text has to reach an object that is inactive
    // at that moment.
    holder->setActive(false);
    w.engine.loop().runFrame();

    // Drops what opening the menu logged, so that the count below covers this one choice.
    log.clear();
    dropdown->show();
    w.engine.loop().runFrame();
    dropdown->choose(1);
    EXPECT_EQ(w.terms.currentLanguageCode(), "ru");
    EXPECT_EQ(log.count("ru"), 1);  // the flag logs the code once per change
    EXPECT_EQ(flag->image->sprite, flag->flags[9]);
    EXPECT_EQ(probe->text(), "Комната проверки");
    EXPECT_EQ(engine::TextLanguage::of(w.engine)->code(), "ru");
}

TEST(LanguageChoice, TheFlagFadesWhileTheListIsOpenInElevenFramesEachWay) {
    MenuWorld w;
    game::Start_menu& menu = w.openStartMenu();
    menu.parts.language->showSelectLanguage();
    w.engine.loop().runFrames(3);
    auto* dropdown = menu.dropdownSelectLanguage->getComponent<engine::Dropdown>();
    auto* flag = menu.dropdownSelectLanguage->getComponent<game::DropdownSelectLanguage>();
    EXPECT_EQ(flag->image->color.a, 1.0f);
    dropdown->show();
    w.engine.loop().runFrames(10);
    // Ten steps of 0.08 would bring the alpha down to 0.2, so a value above that shows the fade is
    // still short of its end.
    EXPECT_GT(flag->image->color.a, 0.2f);
    w.engine.loop().runFrames(3);
    // Eleven steps take off 0.88 and leave 0.12. Thirteen frames have run by now, so the fade must
    // also stop there and not go on towards zero.
    EXPECT_NEAR(flag->image->color.a, 1 - 11 * 0.08f, 1e-4);
    dropdown->hide();
    w.engine.loop().runFrames(13);
    EXPECT_NEAR(flag->image->color.a, 1.0f, 1e-4);
}

TEST(LanguageChoice, ShowingTheChoiceManyTimesStillReactsOncePerChange) {
    MenuWorld w;
    game::Start_menu& menu = w.openStartMenu();
    // Together with the call after the loop the choice is shown six times. A listener added on
    // each showing and never removed would log the code six times for one change.
    for (int i = 0; i < 5; ++i) {
        menu.parts.language->showSelectLanguage();
        w.engine.loop().runFrames(2);
        menu.parts.language->closeSelectLanguage();
        w.engine.loop().runFrames(2);
    }
    menu.parts.language->showSelectLanguage();
    w.engine.loop().runFrames(2);
    testsupport::LogRecorder log;
    menu.dropdownSelectLanguage->getComponent<engine::Dropdown>()->setValue(1);
    EXPECT_EQ(log.count("ru"), 1);
}

TEST(ButtonFeedback, TheMouseLightsAButtonUpAndPressingShowsThePressedFace) {
    MenuWorld w;
    // With this key unset the settings open by themselves on the start menu and would get in the
    // way of the button.
    w.store.setInt(game::keys::downloaderFirstShowed, 1);
    w.openStartMenu();
    w.engine.loop().runFrames(2);
    engine::Object* play = w.engine.find("btn_play");
    auto* button = play->getComponent<engine::Button>();
    auto* face = play->getComponent<engine::Image>();
    engine::Canvas::forceUpdateCanvases(w.engine);
    const engine::RectF r = engine::worldRect(*play);
    // Layout rectangles measure y upwards from the bottom and the pointer downwards from the top
    // of the 720 high screen. A button with y 300 and height 80 has its centre at 340, which is
    // 380 for the pointer.
    const float x = r.x + r.w / 2, y = 720 - (r.y + r.h / 2);

    w.harness.backend.input().move(x, y);
    w.engine.loop().runFrame();
    EXPECT_EQ(button->state(), engine::SelectionState::Highlighted);
    EXPECT_EQ(face->sprite, button->highlightedSprite);
    w.harness.backend.input().press(x, y);
    w.engine.loop().runFrame();
    EXPECT_EQ(face->sprite, button->pressedSprite);
    w.harness.backend.input().move(5, 5);  // dragged away: neither pressed nor lit once released
    w.harness.backend.input().release(5, 5);
    w.engine.loop().runFrame();
    EXPECT_EQ(button->state(), engine::SelectionState::Normal);
    EXPECT_EQ(face->sprite, button->normalSprite);
    // The release landed away from the button, so the press must not count as a click and start
    // the selection.
    EXPECT_EQ(w.engine.scenes().sceneName(), "start_menu");
}

}  // namespace
