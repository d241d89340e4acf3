/*
 * Checks how a text is found by term and language: mapping a system locale to a language code,
 * falling back when a translation is missing, merging tables, and remembering the chosen language.
 * Some tests add a small JSON table by hand and then set the language themselves. The others call
 * load(), which brings in the package's tables and settles the language in order: the saved
 * choice, the system's locale, English. The saved choice lives in a file in storage, which is how
 * one Localization passes it on to the next.
 */
#include "game/services/Localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "tests/game_core/game_core_support.h"

namespace {

// Gives the tests a fixed answer in place of the machine's own locale. Localization gets a pointer
// to it and still needs it when load() runs, so the tests declare it before the Localization that
// uses it.
class FixedLanguage final : public game::SystemLanguage {
  public:
    explicit FixedLanguage(std::string locale) : locale_(std::move(locale)) {}
    std::string locale() const override { return locale_; }

  private:
    std::string locale_;
};

// The terms are covered unevenly: one in all three languages, one in English alone and one in
// German alone. With French current, they give a direct hit, a fall back to English and a fall
// back to the term itself.
const char* kTable = R"({
    "languages": ["de", "en", "fr"],
    "terms": {
        "level_not_loaded": {"de": "Level nicht geladen", "en": "Level not loaded",
                             "fr": "Niveau non chargé"},
        "only_english": {"en": "Only English"},
        "only_german": {"de": "Nur Deutsch"}
    }
})";

class LocalizationTest : public ::testing::Test {
  protected:
    gamecore_test::TempStorage storage;
    gamecore_test::LogRecorder log;
};

TEST(LocalizationLocale, SystemLocaleNamesOneOfTheTenLanguagesOrNone) {
    // The part before the separator decides, whether that is "_", "-" or ".", and its case is
    // ignored: "RU_ru" gives "ru". It has to match as a whole, so "english" does not pass for
    // "en". An empty code means that none of the languages fits.
    const struct {
        const char* locale;
        const char* code;
    } cases[] = {
        {"ja_JP.UTF-8", "ja"},
        {"de_DE", "de"},
        {"pt-BR", "pt"},
        {"zh_CN.GB2312", "zh"},
        {"RU_ru", "ru"},
        {"fr", "fr"},
        {"ko_KR.UTF-8", "ko"},
        {"sr_RS@latin", ""},
        {"sv_SE", ""},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"english", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::languageOfLocale(c.locale), c.code) << c.locale;
    }
}

TEST_F(LocalizationTest, LookupsFallBackToEnglishThenToTheTerm) {
    game::Localization l;
    ASSERT_TRUE(l.addTable(kTable, "table"));
    ASSERT_TRUE(l.setCurrentLanguage("fr"));
    const struct {
        const char* term;
        bool found;
        const char* text;
    } cases[] = {
        {"level_not_loaded", true, "Niveau non chargé"},
        {"only_english", false, "Only English"},
        {"only_german", false, "only_german"},
        {"no_such_term", false, "no_such_term"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // The old content shows that tryTranslate() writes its output even when it returns false.
        // False means "not in the current language" and not "no text": "only_english" returns
        // false and still delivers "Only English".
        std::string out = "stale";
        EXPECT_EQ(l.tryTranslate(c.term, out), c.found) << c.term;
        EXPECT_EQ(out, c.text) << c.term;
        EXPECT_EQ(l.translate(c.term), c.text) << c.term;
    }
}

TEST_F(LocalizationTest, TablesMergeAndBrokenOnesAreSkipped) {
    game::Localization l;
    ASSERT_TRUE(l.addTable(kTable, "first"));
    // Merging works for each language of a term, not for the term as a whole. The second English
    // text for "level_not_loaded" is dropped and logged, while its Japanese text joins the entry
    // that already exists.
    EXPECT_TRUE(l.addTable(R"({"languages": ["ja", "en"], "terms": {
        "level_not_loaded": {"en": "Replaced?", "ja": "レベルが読み込まれていません"},
        "extra": {"en": "Extra"}}})",
                           "second"));
    EXPECT_EQ(l.languages(), (std::vector<std::string>{"de", "en", "fr", "ja"}));
    ASSERT_TRUE(l.setCurrentLanguage("en"));
    EXPECT_EQ(l.translate("level_not_loaded"), "Level not loaded");  // the first one stays
    EXPECT_EQ(l.translate("extra"), "Extra");
    ASSERT_TRUE(l.setCurrentLanguage("ja"));
    EXPECT_EQ(l.translate("level_not_loaded"), "レベルが読み込まれていません");
    EXPECT_TRUE(log.contains("already defined"));

    // Three kinds of failure: text that is no JSON, JSON whose root is not an object, and a term
    // with plain text where the texts by language belong. The log is cleared each time, so each
    // table has to be named by its own message.
    for (const char* broken : {"{not json", "[1, 2]", R"({"terms": {"a": "flat text"}})"}) {
        log.clear();
        EXPECT_FALSE(l.addTable(broken, "broken.json")) << broken;
        EXPECT_TRUE(log.contains("broken.json")) << broken;
    }
    // The refused tables took nothing away. The language is still "ja" here, so this text comes
    // through the English fallback.
    EXPECT_EQ(l.translate("extra"), "Extra");
}

TEST_F(LocalizationTest, UnknownLanguageIsRefusedAndTheCurrentStays) {
    game::Localization l;
    ASSERT_TRUE(l.addTable(kTable, "table"));
    ASSERT_TRUE(l.setCurrentLanguage("de"));
    EXPECT_FALSE(l.setCurrentLanguage("ja"));  // one of the ten, but not in this table
    EXPECT_FALSE(l.setCurrentLanguage("../../etc/passwd"));
    EXPECT_EQ(l.currentLanguageCode(), "de");
    EXPECT_TRUE(log.contains("unknown language"));
}

// The package's own tables: every term has all ten languages.
TEST_F(LocalizationTest, PackageTablesTranslateEveryTermIntoTheTenLanguages) {
    FixedLanguage system("en_GB.UTF-8");
    game::Localization l(&system);
    l.load();
    // Compared as a vector, so languages() has to keep the order of kLanguageCodes too.
    const std::vector<std::string> ten(std::begin(game::kLanguageCodes),
                                       std::end(game::kLanguageCodes));
    EXPECT_EQ(l.languages(), ten);
    for (const char* term : {"level_not_loaded", "level_not_loaded_check_settings", "ad_label",
                             "ad_reward_in", "ad_reward_earned", "ad_continue"}) {
        ASSERT_TRUE(l.hasTerm(term)) << term;
        for (const std::string& code : ten) {
            ASSERT_TRUE(l.setCurrentLanguage(code));
            std::string text;
            EXPECT_TRUE(l.tryTranslate(term, text)) << term << " " << code;
            EXPECT_FALSE(text.empty()) << term << " " << code;
            // A true result already rules out the fallback. This comparison finds an English text
            // that was entered under another language's code. The switch to English does no harm
            // to the loop, since each round sets its own language first.
            if (code != "en") {
                ASSERT_TRUE(l.setCurrentLanguage("en"));
                EXPECT_NE(text, l.translate(term)) << term << " " << code << " is English";
            }
        }
    }
}

TEST_F(LocalizationTest, FirstLanguageIsTheSystemsWhenKnownElseEnglish) {
    const struct {
        const char* locale;
        const char* code;
    } cases[] = {
        {"ja_JP.UTF-8", "ja"},
        {"ru_RU.UTF-8", "ru"},
        {"sv_SE", "en"},
        {"", "en"},
    };
    // The rounds share one storage, so load() must not save a language it picked by itself: the
    // "ja" of the first round would otherwise win over "ru" in the second.
    for (const auto& c : cases) {
        FixedLanguage system(c.locale);
        game::Localization l(&system);
        l.load();
        EXPECT_EQ(l.currentLanguageCode(), c.code) << c.locale;
    }
}

TEST_F(LocalizationTest, ChosenLanguageSurvivesAReload) {
    FixedLanguage system("ja_JP.UTF-8");
    {
        game::Localization l(&system);
        l.load();
        ASSERT_EQ(l.currentLanguageCode(), "ja");
        ASSERT_TRUE(l.setCurrentLanguage("fr"));
    }
    // The first object is gone, so "fr" can reach this one only through storage, and it has to win
    // over the system's "ja".
    game::Localization again(&system);
    again.load();
    EXPECT_EQ(again.currentLanguageCode(), "fr");
    EXPECT_EQ(again.translate("level_not_loaded"), "Niveau non chargé");

    // A saved choice that is not a language of the table falls back to the system's.
    ASSERT_TRUE(platform::writeFile(platform::storagePath("language.txt"), "xx"));
    // This object still has "fr" as its current language. A second load() decides anew and does
    // not keep it when the saved code is refused.
    again.load();
    EXPECT_EQ(again.currentLanguageCode(), "ja");
    EXPECT_TRUE(log.contains("ignoring the saved language"));
}

}  // namespace
