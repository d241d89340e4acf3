#pragma once
// The localization service: one table of terms with a translation per language,
// and the current language.
//
// Tables are the package resources "localization/*.json", read in file-name order
// and merged:
//     {"languages": ["de", "en", ...],
//      "terms": {"level_not_loaded": {"de": "...", "en": "...", ...}, ...}}
// The languages come in the order of the first file; a later file may add
// languages (appended) and terms. A term defined twice keeps the translations
// seen first; translations a later file adds for other languages are merged in.
// A file that is not valid JSON or not of this shape is logged and skipped.
//
// Lookups:
//   - a term found with a translation for the current language gives that text;
//   - a term found without one falls back to English, then to the term itself;
//   - a term missing from the table gives the term itself, so a missing
//     translation shows up on screen as its term rather than as a blank.
//   tryTranslate returns true only in the first case.
//
// The current language at the first start is the system's when it is one of the
// ten the game knows ("de", "en", "es", "fr", "it", "ja", "ko", "pt", "ru", "zh"),
// else "en". A choice made with setCurrentLanguage is kept in the service's own
// file "language.txt" in private storage and wins over the system's at the next
// start.
//
// Main thread only; nothing throws.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The ten languages the game ships translations for, in table order.
inline constexpr std::string_view kLanguageCodes[] = {"de", "en", "es", "fr", "it",
                                                      "ja", "ko", "pt", "ru", "zh"};

// Where the system's preferred language comes from. Desktop Linux reads the
// locale variables; a phone port asks its platform.
class SystemLanguage {
  public:
    virtual ~SystemLanguage() = default;
    // The system's locale name as the platform spells it ("ja_JP.UTF-8", "pt-BR",
    // "en"), or empty when it does not say.
    virtual std::string locale() const = 0;
};

// LC_ALL, then LC_MESSAGES, then LANG: the first that is set and not empty.
class EnvironmentSystemLanguage final : public SystemLanguage {
  public:
    std::string locale() const override;
};

// The two-letter code of a locale name when it is one of the ten known codes
// ("ja_JP.UTF-8" -> "ja", "pt-BR" -> "pt", "ZH" -> "zh"), else empty ("sv_SE",
// "C", "POSIX", "").
std::string languageOfLocale(std::string_view locale);

class Localization {
  public:
    // Uses the system language source given (kept, not owned: it must outlive
    // the service); nullptr means the locale variables.
    explicit Localization(const SystemLanguage* system = nullptr);

    // Forgets everything, reads every "localization/*.json" resource and picks
    // the current language (saved choice, else the system's, else "en").
    void load();
    // Merges one table given as text; `source` names it in log lines. False
    // (with a log line) when the text is not a table.
    bool addTable(std::string_view text, const std::string& source);

    // The term's text in the current language (see the rules at the top).
    std::string translate(std::string_view term) const;
    // Sets `out` as translate does; true when the term has a translation in the
    // current language.
    bool tryTranslate(std::string_view term, std::string& out) const;

    const std::string& currentLanguageCode() const { return current_; }
    // Makes a language of the table (or, with an empty table, one of the ten
    // known codes) current and saves the choice. False, with a log line, for
    // any other code; the current language then stays.
    bool setCurrentLanguage(std::string_view code);
    // The table's languages in table order.
    const std::vector<std::string>& languages() const { return languages_; }
    bool hasTerm(std::string_view term) const;

  private:
    bool knows(std::string_view code) const;
    std::string savedLanguage() const;

    const SystemLanguage* system_;
    std::vector<std::string> languages_;
    // term -> language -> text
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> terms_;
    std::string current_ = "en";
};

// The service the game uses: made and loaded the first time it is asked for.
// Tests may install their own (not owned; nullptr goes back to the built-in one).
Localization& localization();
void setLocalization(Localization* service);

}  // namespace game
