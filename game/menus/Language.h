#pragma once
// The language choice of the settings panel: one dropdown object carries the
// LanguagePicker (the localization service's picker) and, after it, the
// DropdownSelectLanguage (the flag of the current language).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace game {

// Lists the languages of the term table in table order (each by its own name,
// with its flag when `flagFor` gives one) and selects the current one each time
// it is enabled; choosing an entry makes that language current and shows it at
// once on every text of the scene bound to a term.
class LanguagePicker : public engine::Component {
  public:
    // The flag picture of a language code (scene data); may be empty.
    std::function<std::shared_ptr<engine::Sprite>(const std::string& code)> flagFor;

    // The name of a language in that language ("Deutsch", "日本語").
    static std::string nativeName(const std::string& code);

  protected:
    void onCreate() override;
    void onEnable() override;

  private:
    void choose(int index);
    std::vector<std::string> codes_;
};

// Keeps the flag image in step with the current language and fades it while
// the dropdown's option list is open.
class DropdownSelectLanguage : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    // By position: de 1, en 2, es 3, fr 4, it 5, ja 6, ko 7, pt 8, ru 9, zh 11.
    std::vector<std::shared_ptr<engine::Sprite>> flags;
    engine::Ref<engine::Dropdown> dd;

    // The flag position of a language code; -1 for any other code.
    static int flagPosition(const std::string& code);

    void OnChangeLanguage();

  protected:
    void onEnable() override;
    void onUpdate() override;

  private:
    bool subscribed_ = false;
};

}  // namespace game

namespace game {

// Shows the options of a dropdown as terms in the menu language; refreshed
// each time it is enabled and when the language changes.
class DropdownTerms : public engine::Component {
  public:
    std::vector<std::string> terms;
    void refresh();

  protected:
    void onEnable() override { refresh(); }
};

// Shows the flag of the current language on an image; refreshed like
// DropdownTerms.
class CurrentFlag : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    std::function<std::shared_ptr<engine::Sprite>(const std::string& code)> flagFor;
    void refresh();

  protected:
    void onEnable() override { refresh(); }
};

}  // namespace game
