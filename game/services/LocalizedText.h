#pragma once
// A text of a screen bound to a term of the localization service. When its screen
// is built (created) and each time it is shown again (enabled), it looks the term
// up and sets the translation on the engine::Text of its object, together with
// the current language so that the text is drawn with a font for that script.
// A text already on screen is not changed by a language change; it shows the new
// language the next time it is enabled.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class LocalizedText : public engine::Component {
  public:
    // The term shown; set by the scene data before the object is built, or later
    // through setTerm.
    std::string term;

    // Changes the term and shows it at once when the component is live.
    void setTerm(std::string newTerm);
    // Looks the term up again and sets the text and its language.
    void refresh();

  protected:
    void onCreate() override;
    void onEnable() override;

  private:
    bool warned_ = false;
};

}  // namespace game
