/*
 * Checks a component that writes a translated term into the Text on its own object, taking the
 * terms from a Localization registered globally for each test. The text is refreshed when the
 * object is shown and when setTerm() is called, while a language change alone leaves it as it is.
 */
#include "game/services/LocalizedText.h"

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "game/services/Localization.h"
#include "tests/game_core/game_core_support.h"
#include "tests/support/engine_harness.h"

namespace {

class LocalizedTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(terms.addTable(R"({"languages": ["en", "ja"], "terms": {
            "level_not_loaded": {"en": "Level not loaded", "ja": "レベルが読み込まれていません"},
            "other": {"en": "Other", "ja": "その他"}}})",
                                   "test table"));
        ASSERT_TRUE(terms.setCurrentLanguage("ja"));
        game::setLocalization(&terms);
    }
    // The global pointer must be cleared here, because the Localization it points to is a member
    // and dies with the fixture.
    void TearDown() override { game::setLocalization(nullptr); }

    gamecore_test::TempStorage storage;
    game::Localization terms;
    enginetest::EngineHarness h;
};

TEST_F(LocalizedTextTest, ShowsTheTermWhenBuiltAndAgainWhenShownAfterALanguageChange) {
    engine::Object* label = nullptr;
    // Between beginBuild() and endBuild() the object can be put together in any order: the term is
    // set after its component was added, and the Text comes last, yet the translation is there
    // after endBuild().
    h.engine.tree().beginBuild();
    label = h.engine.createObject("text_level_not_loaded");
    auto* localized = label->addComponent<game::LocalizedText>();
    localized->term = "level_not_loaded";
    auto* text = label->addComponent<engine::Text>();  // after it: the build orders the steps
    h.engine.tree().endBuild();
    EXPECT_EQ(text->text(), "レベルが読み込まれていません");
    EXPECT_EQ(text->language, "ja");

    // On screen: a language change does not touch it...
    ASSERT_TRUE(terms.setCurrentLanguage("en"));
    h.engine.loop().runFrame();
    EXPECT_EQ(text->text(), "レベルが読み込まれていません");
    // ...until it is shown again.
    label->setActive(false);
    label->setActive(true);
    EXPECT_EQ(text->text(), "Level not loaded");
    EXPECT_EQ(text->language, "en");

    localized->setTerm("other");
    EXPECT_EQ(text->text(), "Other");
}

TEST_F(LocalizedTextTest, ObjectWithoutATextIsLoggedOnce) {
    engine::Object* label = h.engine.createObject("label");
    label->addComponent<game::LocalizedText>()->term = "other";
    label->setActive(false);
    // Showing the object again gives the component a second chance to report the missing Text, and
    // the count below must still be one.
    label->setActive(true);
    EXPECT_EQ(h.engine.find("label"), label);
    int lines = 0;
    for (const auto& l : h.logLines()) lines += l.find("has no text") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
