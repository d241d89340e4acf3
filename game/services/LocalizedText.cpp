#include "game/services/LocalizedText.h"

#include <utility>

#include "engine/ui/Graphic.h"
#include "game/services/Localization.h"
#include "platform/log/Log.h"

namespace game {

void LocalizedText::setTerm(std::string newTerm) {
    term = std::move(newTerm);
    if (created()) refresh();
}

void LocalizedText::refresh() {
    engine::Text* text = getComponent<engine::Text>();
    if (!text) {
        if (!warned_) platform::log("LocalizedText on " + name() + ": the object has no text");
        warned_ = true;
        return;
    }
    const Localization& service = localization();
    text->setText(service.translate(term));
    text->language = service.currentLanguageCode();
}

void LocalizedText::onCreate() {
    refresh();
}

// The created step is followed by the first enabled step; looking up twice
// then is harmless and keeps later showings current.
void LocalizedText::onEnable() {
    refresh();
}

}  // namespace game
