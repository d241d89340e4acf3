/*
 * Merges JSON tables of translated terms into one map, picks a current language and answers
 * lookups from both. A load clears the old tables, reads the resources in sorted order, hands
 * short translations to the line breaker, and settles the language last, since the check of a code
 * depends on the languages just read. Lookups then read that state without changing it, while a
 * language choice replaces the current code and writes it to storage for the next load. Callers
 * reach a shared instance through an accessor, which builds and loads it on first use unless
 * another one is installed.
 */
#include "game/services/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/ui/LineBreak.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {
namespace {

// The file in private storage that keeps the player's language choice.
constexpr std::string_view kLanguageFile = "language.txt";
constexpr std::string_view kFallbackLanguage = "en";
// Translations up to this many code points count as words (item names,
// button labels, titles); longer ones are sentences, which may break anywhere
// their script allows.
constexpr std::size_t kWordMaxCodePoints = 10;

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continuation bytes
// have. "né" is three bytes, the last one a continuation byte, so the result is 2.
std::size_t codePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

struct TableFile {
    std::vector<std::string> languages;
    std::map<std::string, std::map<std::string, std::string>> terms;
};
// With defaults, a missing key leaves its container empty instead of failing, so a file may hold
// only "terms" or only "languages".
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TableFile, languages, terms)

bool isKnownCode(std::string_view code) {
    return std::find(std::begin(kLanguageCodes), std::end(kLanguageCodes), code) !=
           std::end(kLanguageCodes);
}

std::string trimmed(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The table resources, in file-name order so that "the first file" is stable.
std::vector<std::string> tableFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::path(platform::resourcesRoot()) / "localization";
    // The error_code overloads report a missing or unreadable folder through ec instead of
    // throwing; the names gathered up to then are still returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) {
            files.push_back(it->path().filename().string());
        }
    }
    if (ec) platform::log("localization: cannot list " + folder.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    return files;
}

// Borrowed, never deleted here; null selects the built-in service.
Localization* installed = nullptr;

}  // namespace

std::string EnvironmentSystemLanguage::locale() const {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first non-empty value wins even if it names no known language: LC_ALL=C with
        // LANG=de_DE.UTF-8 returns "C", which leads to English.
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return {};
}

std::string languageOfLocale(std::string_view locale) {
    // Without a separator this is npos, and substr then takes the whole name, so "en" stays "en".
    // "C.UTF-8" is cut to "c", which is no known code.
    const std::size_t end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return isKnownCode(code) ? code : std::string();
}

Localization::Localization(const SystemLanguage* system) : system_(system) {}

void Localization::load() {
    // addTable keeps what is already there, so without clearing first a reload would hold on to
    // old texts.
    languages_.clear();
    terms_.clear();
    for (const std::string& file : tableFiles()) {
        const std::string name = "localization/" + file;
        auto bytes = platform::readResource(name);
        if (!bytes) {
            platform::log("localization: cannot read " + name);
            continue;
        }
        addTable(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                 name);
    }
    if (terms_.empty()) platform::log("localization: no terms loaded");
    // Chinese and Japanese words of the tables stay whole on a line where
    // they fit (the line breaker leaves out words with spaces itself).
    std::vector<std::string> words;
    for (const auto& [term, translations] : terms_) {
        for (const auto& [code, text] : translations) {
            if (codePoints(text) <= kWordMaxCodePoints) words.push_back(text);
        }
    }
    engine::setWholeWords(words);

    // Has to follow the table loop, because knows() tests the saved code against languages_.
    std::string chosen = savedLanguage();
    if (chosen.empty()) {
        static const EnvironmentSystemLanguage environment;
        const SystemLanguage& system = system_ ? *system_ : environment;
        chosen = languageOfLocale(system.locale());
        // A known code may still be absent from the tables: with "ko" from the system and only
        // "de" and "en" loaded, the choice is cleared and English is used.
        if (!chosen.empty() && !knows(chosen)) chosen.clear();
    }
    current_ = chosen.empty() ? std::string(kFallbackLanguage) : chosen;
}

bool Localization::addTable(std::string_view text, const std::string& source) {
    // The mapper logs why it failed (invalid JSON, a value of the wrong type).
    std::optional<TableFile> table = platform::fromJson<TableFile>(text);
    if (!table) {
        platform::log("localization: skipped " + source);
        return false;
    }
    for (std::string& code : table->languages) {
        if (std::find(languages_.begin(), languages_.end(), code) == languages_.end()) {
            languages_.push_back(std::move(code));
        }
    }
    int repeated = 0;
    for (auto& [term, translations] : table->terms) {
        // Creates the entry even when the term has no translations; hasTerm is then true and
        // lookups give the term itself.
        auto& known = terms_[term];
        for (auto& [code, textOf] : translations) {
            // emplace leaves an existing text alone. If "en" is "Hi" and this file brings "en":
            // "Hello" and "de": "Hallo", "Hi" stays, "Hallo" is added and repeated becomes 1.
            if (!known.emplace(code, std::move(textOf)).second) ++repeated;
        }
    }
    if (repeated > 0) {
        platform::log("localization: " + source + ": " + std::to_string(repeated) +
                      " translations were already defined; the first ones are kept");
    }
    return true;
}

bool Localization::hasTerm(std::string_view term) const {
    return terms_.find(term) != terms_.end();
}

// Fills out on every path, so a false result still leaves text to show; it only tells that the
// text is not in the current language.
bool Localization::tryTranslate(std::string_view term, std::string& out) const {
    auto found = terms_.find(term);
    if (found == terms_.end()) {
        out = std::string(term);
        return false;
    }
    const auto& translations = found->second;
    if (auto t = translations.find(current_); t != translations.end()) {
        out = t->second;
        return true;
    }
    if (auto t = translations.find(kFallbackLanguage); t != translations.end()) {
        out = t->second;
    } else {
        out = std::string(term);
    }
    return false;
}

std::string Localization::translate(std::string_view term) const {
    std::string out;
    tryTranslate(term, out);
    return out;
}

bool Localization::knows(std::string_view code) const {
    if (languages_.empty()) return isKnownCode(code);
    return std::find(languages_.begin(), languages_.end(), code) != languages_.end();
}

bool Localization::setCurrentLanguage(std::string_view code) {
    if (!knows(code)) {
        platform::log("localization: unknown language '" + std::string(code) + "'");
        return false;
    }
    // Set before the write, so a failed save costs only the memory of the choice at the next
    // start; the switch itself holds and the result is still true.
    current_ = std::string(code);
    if (!platform::writeFile(platform::storagePath(kLanguageFile), current_)) {
        platform::log("localization: cannot save the language choice");
    }
    return true;
}

std::string Localization::savedLanguage() const {
    const std::string path = platform::storagePath(kLanguageFile);
    if (!platform::exists(path)) return {};
    auto bytes = platform::readFile(path);
    if (!bytes) return {};
    std::string code =
        trimmed(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // Tables can change between runs, so a stored code is checked again. A rejected one is treated
    // as no choice, and the file stays as it is.
    if (!knows(code)) {
        platform::log("localization: ignoring the saved language '" + code.substr(0, 16) + "'");
        return {};
    }
    return code;
}

Localization& localization() {
    if (installed) return *installed;
    // Initialized once, on the first call that finds nothing installed; later calls reuse it
    // without loading again.
    static Localization builtIn = [] {
        Localization service;
        service.load();
        return service;
    }();
    return builtIn;
}

// Affects later calls of localization() only; references obtained earlier keep pointing at the
// previous service. The one given must stay alive while installed.
void setLocalization(Localization* service) {
    installed = service;
}

}  // namespace game
