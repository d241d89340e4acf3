/*
 * Offers the languages in a dropdown and brings texts and flags in line with the choice.
 * LanguagePicker fills the options and codes_ in the same order, so a chosen index leads straight
 * to its code. choose switches the localization service first and then refreshes the bound
 * components, which read the new language back from it. DropdownSelectLanguage listens to the same
 * dropdown, but takes its flag from a position table and fades it by the object's child count.
 */
#include "game/menus/Language.h"

#include <algorithm>
#include <utility>

#include "game/services/Localization.h"
#include "game/services/LocalizedText.h"
#include "platform/log/Log.h"

namespace game {

namespace {

constexpr std::pair<std::string_view, std::string_view> kNames[] = {
    {"de", "Deutsch"},  {"en", "English"}, {"es", "Español"}, {"fr", "Français"},
    {"it", "Italiano"}, {"ja", "日本語"},  {"ko", "한국어"},  {"pt", "Português"},
    {"ru", "Русский"},  {"zh", "中文"},
};

// These positions index flags. Position 10 is not used, so the list needs at least 12 entries
// before zh, at 11, gets its picture.
constexpr std::pair<std::string_view, int> kFlagPositions[] = {
    {"de", 1}, {"en", 2}, {"es", 3}, {"fr", 4}, {"it", 5},
    {"ja", 6}, {"ko", 7}, {"pt", 8}, {"ru", 9}, {"zh", 11},
};

constexpr float kFadeStep = 0.08f;
constexpr int kClosedChildren = 4;  // the open list is a fourth child

}  // namespace

// ---------------------------------------------------------------- LanguagePicker

std::string LanguagePicker::nativeName(const std::string& code) {
    for (auto [c, name] : kNames) {
        if (c == code) return std::string(name);
    }
    // A code without an entry in kNames is shown as it is, so its option still has a label.
    return code;
}

void LanguagePicker::onCreate() {
    if (auto* dd = getComponent<engine::Dropdown>()) {
        dd->onValueChanged.add([self = engine::Ref<LanguagePicker>(this)](int index) {
            if (auto* p = self.get()) p->choose(index);
        });
    }
}

void LanguagePicker::onEnable() {
    auto* dd = getComponent<engine::Dropdown>();
    if (!dd) return;
    Localization& service = localization();
    codes_ = service.languages();
    dd->options.clear();
    // Stays at the first entry when the current code is not among the listed ones.
    int current = 0;
    for (std::size_t i = 0; i < codes_.size(); ++i) {
        dd->options.push_back({nativeName(codes_[i]), flagFor ? flagFor(codes_[i]) : nullptr});
        if (codes_[i] == service.currentLanguageCode()) current = int(i);
    }
    // Filling the list is not a choice: a notification here would run choose and refresh every
    // bound text on each enable.
    dd->setValueWithoutNotify(current);
}

void LanguagePicker::choose(int index) {
    if (index < 0 || index >= int(codes_.size())) return;
    Localization& service = localization();
    // When the service refuses the code, the texts and flags stay as they are.
    if (!service.setCurrentLanguage(codes_[std::size_t(index)])) return;
    if (auto* language = engine::TextLanguage::of(engine())) {
        language->set(service.currentLanguageCode());
    }
    // Every text bound to a term shows the new language now, shown or not.
    engine::Engine& e = engine();
    for (auto* text : e.findAllByType<LocalizedText>(true)) text->refresh();
    for (auto* options : e.findAllByType<DropdownTerms>(true)) options->refresh();
    for (auto* flag : e.findAllByType<CurrentFlag>(true)) flag->refresh();
}

// ---------------------------------------------------------------- DropdownTerms, CurrentFlag

void DropdownTerms::refresh() {
    auto* dd = getComponent<engine::Dropdown>();
    if (!dd) return;
    Localization& service = localization();
    // Options that remain after the resize keep their other fields, as only the text is
    // overwritten.
    dd->options.resize(terms.size());
    for (std::size_t i = 0; i < terms.size(); ++i)
        dd->options[i].text = service.translate(terms[i]);
    dd->refreshShownValue();
}

void CurrentFlag::refresh() {
    if (auto* i = image.get(); i && flagFor)
        i->sprite = flagFor(localization().currentLanguageCode());
}

// ---------------------------------------------------------------- DropdownSelectLanguage

int DropdownSelectLanguage::flagPosition(const std::string& code) {
    for (auto [c, position] : kFlagPositions) {
        if (c == code) return position;
    }
    return -1;
}

void DropdownSelectLanguage::onEnable() {
    dd = engine::Ref<engine::Dropdown>(getComponent<engine::Dropdown>());
    // onEnable can run many times, and without this guard each run would add another handler.
    if (!subscribed_ && dd) {
        subscribed_ = true;
        dd->onValueChanged.add([self = engine::Ref<DropdownSelectLanguage>(this)](int) {
            if (auto* d = self.get()) d->OnChangeLanguage();
        });
    }
    OnChangeLanguage();
}

void DropdownSelectLanguage::OnChangeLanguage() {
    // The handler ignores the dropdown's index and asks the service, so it shows the new flag only
    // if the picker has already switched the language.
    const std::string code = localization().currentLanguageCode();
    platform::log(code);
    if (code.empty()) return;
    const int position = flagPosition(code);
    if (position < 0 || position >= int(flags.size())) return;
    if (auto* i = image.get()) i->sprite = flags[std::size_t(position)];
}

void DropdownSelectLanguage::onUpdate() {
    auto* i = image.get();
    if (!i) return;
    const int n = object()->childCount();
    // The step is per frame, not per second: from alpha 1 the fade takes about ten frames and ends
    // near 0.2, so the flag stays faintly visible under the open list.
    if (n >= kClosedChildren && i->color.a > 0.2f) {
        i->color.a -= kFadeStep;
    } else if (n < kClosedChildren && i->color.a < 1) {
        i->color.a += kFadeStep;
    }
}

}  // namespace game
