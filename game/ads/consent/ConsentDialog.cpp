/*
 * Builds the consent dialog and keeps the player's answers in the key-value store. Sections and
 * links are collected first by chained calls; show() turns them into a card with one toggle per
 * section and lists the toggles in a DialogView on the root. Closing that view writes the answers,
 * which getConsentState() reads back as 2 for on, 1 for off and 0 for none yet. Nothing is stored
 * while the dialog is open.
 */
#include "game/ads/consent/ConsentDialog.h"

#include <memory>

#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/ads/consent/OverlayUi.h"
#include "game/core/Keys.h"
#include "game/ui/SceneKit.h"
#include "platform/device/DefaultDevice.h"
#include "platform/store/Store.h"

namespace consent {

namespace {

// Below the advert overlay's 1000, so an advert covers an open dialog.
constexpr int kSortOrder = 900;
constexpr engine::Color kInk{0.20f, 0.16f, 0.12f, 1};
constexpr engine::Color kLink{0.12f, 0.38f, 0.78f, 1};

std::string keyOf(const std::string& id) {
    return game::keys::consentKey(id);
}

// Stores every toggle's state when the dialog closes.
class DialogView : public engine::Component {
  public:
    // Ties a section's id, from which its store key is made, to the toggle whose state is saved
    // under it.
    struct Row {
        std::string id;
        engine::Ref<engine::Toggle> toggle;
    };
    std::vector<Row> rows;

    void close() {
        // The close control and the back key both end here; the flag lets only the first call
        // store the answers and destroy the dialog.
        if (closed_) return;
        closed_ = true;
        platform::KeyValueStore& store = platform::defaultStore();
        for (const Row& r : rows) {
            // Off is stored as 1 and not 0, because 0 is what reading an absent key gives and so
            // means that no answer was made. A toggle that no longer exists leaves its stored
            // value as it was.
            if (auto* t = r.toggle.get()) store.setInt(keyOf(r.id), t->isOn() ? 2 : 1);
        }
        engine().destroy(object());
    }

  private:
    bool closed_ = false;
};

engine::Toggle* toggle(engine::Object& row, const std::string& name, bool on) {
    engine::Object* o = game::kit::element(row, name, {250, 40}, {84, 46});
    game::kit::image(*o, game::kit::uiSprite("toggle_off"), {1, 1, 1, 1}, true);
    engine::Object* knob = o->addChild("on");
    engine::stretchToParent(*knob);
    auto* onImage = game::kit::image(*knob, game::kit::uiSprite("toggle_on"));
    auto* t = o->addComponent<engine::Toggle>();
    // The "on" picture lies over the "off" one and is the graphic that the toggle controls.
    t->graphic = engine::Ref<engine::Graphic>(onImage);
    t->transition = engine::Selectable::Transition::None;
    // Sets the starting state without reporting it as a change by the player.
    t->setIsOnWithoutNotify(on);
    return t;
}

}  // namespace

Dialog& Dialog::addToggleSection(std::string id, std::string title, std::string description,
                                 bool initialValue) {
    sections_.push_back({std::move(id), std::move(title), std::move(description), initialValue});
    return *this;
}

Dialog& Dialog::setPrivacyPolicyLinks(std::vector<std::string> urls) {
    links_ = std::move(urls);
    return *this;
}

bool Dialog::isVisible(const engine::Engine& engine) {
    return engine.find(kObjectName) != nullptr;
}

int Dialog::getConsentState(const std::string& id) {
    return platform::defaultStore().getInt(keyOf(id), 0);
}

void Dialog::show(engine::Engine& engine) const {
    // A dialog already open is replaced. It is destroyed without DialogView::close(), so choices
    // made in it are not stored.
    if (engine::Object* old = engine.find(kObjectName)) engine.destroy(old);
    engine.tree().beginBuild();
    engine::Object* root = overlayui::topLayer(engine, kObjectName, kSortOrder);
    auto* view = root->addComponent<DialogView>();

    // A dim backdrop that takes every tap, and the card in the middle.
    engine::Object* dim = root->addChild("ConsentDialog_backdrop");
    engine::stretchToParent(*dim);
    game::kit::image(*dim, nullptr, {0, 0, 0, 0.6f}, true);
    const float rowHeight = 190;
    // The card grows with its contents: two sections and one link give 150 + 380 + 50 = 580 units.
    const float height = 150 + rowHeight * float(sections_.size()) + 50 * float(links_.size());
    engine::Object* card = game::kit::element(*root, "ConsentDialog_card", {0, 0}, {760, height});
    game::kit::image(*card, game::kit::uiSprite("panel_dialog"), {1, 1, 1, 1}, true);

    // y is the top edge of the next row, measured from the card's centre. At a height of 580 it
    // starts at 290 - 60 = 230, so two sections are centred at 135 and -55, and a link after them
    // at -150 - 25 = -175.
    float y = height / 2 - 60;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        engine::Object* row = game::kit::element(*card, "ConsentDialog_section_" + s.id,
                                                 {0, y - rowHeight / 2}, {660, rowHeight});
        engine::Object* t = game::kit::element(*row, "title", {-50, 40}, {560, 50});
        overlayui::label(*t, s.title, 30, kInk, true)->align = engine::TextAlign::Left;
        engine::Object* d = game::kit::element(*row, "description", {0, -35}, {660, 110});
        auto* text = overlayui::label(*d, s.description, 21, kInk);
        text->align = engine::TextAlign::Left;
        const int stored = getConsentState(s.id);
        // A stored answer wins over the section's initial value, which counts only while nothing
        // is stored.
        const bool on = stored == 2 ? true : stored == 1 ? false : s.initialValue;
        view->rows.push_back(
            {s.id, engine::Ref<engine::Toggle>(toggle(*row, toggleName(s.id), on))});
        y -= rowHeight;
    }
    for (std::size_t i = 0; i < links_.size(); ++i) {
        // Copied for the tap handler, which can run after this Dialog object and its links_ are
        // gone.
        const std::string url = links_[i];
        engine::Object* link = game::kit::element(*card, "ConsentDialog_link_" + std::to_string(i),
                                                  {0, y - 25}, {660, 44});
        // Fully transparent, but it takes taps, so the whole 660 x 44 row works as the link and
        // not only its letters.
        game::kit::image(*link, nullptr, {1, 1, 1, 0}, true);
        engine::Object* caption = link->addChild("text");
        engine::stretchToParent(*caption);
        overlayui::label(*caption, "Privacy Policy", 24, kLink, true);
        overlayui::button(*link, [url] { platform::defaultDevice().openUrl(url); });
        y -= 50;
    }

    engine::Object* close = game::kit::element(*card, kCloseName, {330, height / 2 - 30}, {64, 64});
    game::kit::image(*close, game::kit::uiSprite("btnClose1"));
    // Both ways of closing go through a Ref, so one that arrives after the view is gone does
    // nothing.
    engine::Ref<DialogView> ref(view);
    overlayui::button(*close, [ref] {
        if (auto* v = ref.get()) v->close();
    });
    // The back key closes the dialog as its close control does, before it
    // reaches any panel beneath.
    if (auto* layer = root->getComponent<engine::Canvas>()) {
        layer->onBack = [ref] {
            if (auto* v = ref.get()) v->close();
        };
    }
    engine.tree().endBuild();
}

}  // namespace consent
