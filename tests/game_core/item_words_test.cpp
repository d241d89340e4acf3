// The item words and level names of the term table: a word names one item kind in
// every language, so that a word-list level never asks for something that two
// things in the picture could answer.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// The checks go by this list, not by the languages the table itself declares: a language missing
// from the table is reported, and one added there goes unchecked until it is listed here.
const char* kLanguages[] = {"de", "en", "es", "fr", "it", "ja", "ko", "pt", "ru", "zh"};

bool isLevelName(const std::string& term) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return term.rfind("level_", 0) == 0;
}

// The item kind a word term names: "item_key" and the older "key" are one kind.
std::string kindOf(const std::string& term) {
    // The prefix "item_" has five characters: "item_key" gives "key", and "key" stays as it is.
    return term.rfind("item_", 0) == 0 ? term.substr(5) : term;
}

// Lower case for the Latin and Cyrillic letters the table uses (UTF-8).
std::string folded(const std::string& word) {
    std::string out;
    // Goes byte by byte. Bytes of multi-byte letters are 0x80 or higher, so none is mistaken for A
    // to Z, and letters outside the two handled ranges pass through unchanged, such as Ä (C3 84).
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 'A' && c <= 'Z') {
            out += char(c - 'A' + 'a');
        } else if (c == 0xD0 && i + 1 < word.size()) {
            const auto d = static_cast<unsigned char>(word[i + 1]);
            if (d >= 0x90 && d <= 0x9F) {  // А..П -> а..п
                out += char(0xD0);
                // The lower-case letter keeps the lead byte: К is D0 9A and к is D0 BA.
                out += char(d + 0x20);
            } else if (d >= 0xA0 && d <= 0xAF) {  // Р..Я -> р..я
                // Here the lower-case letter moves to the next lead byte: Р is D0 A0 and р is D1
                // 80.
                out += char(0xD1);
                out += char(d - 0x20);
            } else {
                // Letters that are already lower case, such as к (D0 BA), end up here and keep
                // both bytes.
                out += char(c);
                out += char(d);
            }
            // The second byte was consumed above, so the loop must step over it.
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

// Every word that names more than one item kind, as "language: word (kind, kind)".
std::vector<std::string> sharedItemWords(const nlohmann::json& table) {
    std::vector<std::string> clashes;
    for (const char* language : kLanguages) {
        std::map<std::string, std::set<std::string>> kinds;
        for (const auto& [term, words] : table["terms"].items()) {
            if (isLevelName(term) || !words.contains(language)) continue;
            // Words are grouped after folding, so "ключ" and "Ключ" share one entry holding key
            // and wrench. The set keeps a kind once, so "key" and "item_key" with the same word
            // count as one.
            kinds[folded(words[language].get<std::string>())].insert(kindOf(term));
        }
        for (const auto& [word, names] : kinds) {
            if (names.size() < 2) continue;
            std::string line = std::string(language) + ": " + word + " (";
            // Names in a set are unique, so the closing bracket follows exactly the last one. The
            // sorted containers also fix the order of the output, which the tests compare as text.
            for (const auto& n : names) line += n + (n == *names.rbegin() ? ")" : ", ");
            clashes.push_back(line);
        }
    }
    return clashes;
}

nlohmann::json shippedTable() {
    std::ifstream in(std::string(HO_TEST_SOURCE_DIR) +
                     "/content/resources/localization/levels.json");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a missing file (read as empty text) or invalid JSON gives a discarded
    // value, which each test asserts against before using the table.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

TEST(ItemWords, SharedWordsAreFoundAndTwinTermsOfOneKindAreNot) {
    const struct {
        const char* name;
        const char* table;
        std::vector<std::string> clashes;
    } cases[] = {
        {"key and wrench both called ключ",
         R"({"terms": {"item_key": {"ru": "ключ"}, "item_wrench": {"ru": "Ключ"}}})",
         {"ru: ключ (key, wrench)"}},
        {"an old term and its item_ twin share a word",
         R"({"terms": {"key": {"de": "Schlüssel"}, "item_key": {"de": "Schlüssel"}}})",
         {}},
        {"level names are not item words",
         R"({"terms": {"level_kitchen_1": {"en": "Kitchen"}, "item_kitchen": {"en": "kitchen"}}})",
         {}},
        {"different words in one language",
         R"({"terms": {"item_key": {"ru": "ключ"}, "item_wrench": {"ru": "гаечный ключ"}}})",
         {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sharedItemWords(nlohmann::json::parse(c.table)), c.clashes) << c.name;
    }
}

TEST(ItemWords, NoTwoItemKindsOfTheShippedTableShareAWordInAnyLanguage) {
    const auto table = shippedTable();
    ASSERT_FALSE(table.is_discarded());
    EXPECT_EQ(sharedItemWords(table), std::vector<std::string>{});
}

TEST(ItemWords, EveryItemWordAndLevelNameHasAllTenLanguagesAndGermanWordsStartWithACapital) {
    const auto table = shippedTable();
    ASSERT_FALSE(table.is_discarded());
    std::vector<std::string> bad;
    for (const auto& [term, words] : table["terms"].items()) {
        for (const char* language : kLanguages) {
            if (!words.contains(language) || words[language].get<std::string>().empty())
                bad.push_back(term + " has no " + language);
        }
        // Level names need no capital check, and a term without German was already reported by the
        // loop above.
        if (isLevelName(term) || !words.contains("de")) continue;
        const std::string german = words["de"].get<std::string>();
        // An empty word gives 0 here and so fails the capital check too. For umlauts the mask
        // keeps the top three bits of the second byte, accepting 80 to 9F: Ä is C3 84 and passes,
        // ä is C3 A4 and does not.
        const auto first = static_cast<unsigned char>(german.empty() ? 0 : german[0]);
        // A capital Latin letter, or the two bytes of a capital umlaut (Ä Ö Ü).
        const bool capital = (first >= 'A' && first <= 'Z') ||
                             (first == 0xC3 && german.size() > 1 &&
                              (static_cast<unsigned char>(german[1]) & 0xE0) == 0x80);
        if (!capital) bad.push_back(term + ": " + german);
    }
    EXPECT_EQ(bad, std::vector<std::string>{});
}

TEST(ItemWords, TheNumberedLevelNamesAreDistinctInEveryLanguage) {
    const auto table = shippedTable();
    ASSERT_FALSE(table.is_discarded());
    std::vector<std::string> bad;
    for (const char* language : kLanguages) {
        std::map<std::string, std::string> seen;
        // The prefix test runs first, so the term is not empty when its last character is read.
        // level_kitchen_1 is taken, level_3_name is not.
        for (const auto& [term, words] : table["terms"].items()) {
            // level_<place>_<1..6>: the names of the rendered places' variants
            if (!isLevelName(term) || !std::isdigit(static_cast<unsigned char>(term.back())))
                continue;
            // A missing translation reads as an empty name, so two terms lacking the same language
            // are reported as a pair.
            const std::string name = words.value(language, "");
            // emplace leaves an existing entry alone and returns it, so the message names the
            // first term with this name and the current one.
            auto [it, fresh] = seen.emplace(name, term);
            if (!fresh) bad.push_back(std::string(language) + ": " + it->second + " and " + term);
        }
    }
    EXPECT_EQ(bad, std::vector<std::string>{});
}

}  // namespace
