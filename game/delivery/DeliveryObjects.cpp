/*
 * Builds the objects of level delivery: the downloader with its connectivity checker, the storage
 * indicator, and a small scene that holds them all. The indicator is a badge whose label,
 * percentage and warning are child objects, with a controller on the badge that is handed the two
 * texts it drives. In the small scene a start component looks the downloader up by type and sets
 * it running unless the stored flag shows that it starts by itself.
 */
#include "game/delivery/DeliveryObjects.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/core/SceneObjects.h"
#include "game/delivery/AvailableMemoryController.h"
#include "game/delivery/Downloader.h"
#include "game/delivery/InternetChecker.h"
#include "game/services/LocalizedText.h"
#include "game/ui/Canvas.h"
#include "platform/store/Store.h"

namespace game {
namespace {

engine::Object* textElement(engine::Object& parent, const std::string& name, engine::Vec2 at,
                            engine::Vec2 size, int font) {
    engine::Object* o = parent.addChild(name);
    engine::RectTransform& r = o->transform().rect();
    r.anchoredPosition = at;
    r.sizeDelta = size;
    auto* text = o->addComponent<engine::Text>();
    text->fontSize = font;
    text->color = {1, 1, 1, 1};
    return o;
}

// Starts the downloads of the scene "delivery" as the first close of the
// settings panel does; when the player closed it before, the downloader has
// started by itself.
class DeliverySceneStart : public engine::Component {
  protected:
    void onStart() override {
        if (platform::defaultStore().getInt(keys::downloaderFirstShowed, 0) == 1) return;
        // Without a Downloader in the engine this does nothing, and onStart makes no second
        // attempt.
        if (auto* downloader = engine().findByType<Downloader>()) downloader->runDownloader();
    }
};

}  // namespace

void addDeliveryObjects(engine::Engine& engine, engine::Object* parent) {
    engine.createObject(scene_objects::downloader, parent)->addComponent<Downloader>();
    engine.createObject(scene_objects::internetChecker, parent)->addComponent<InternetChecker>();
}

AvailableMemoryController* addStorageIndicator(engine::Object& parent, float x, float y) {
    StorageIndicatorLayout layout;
    layout.badgeAt = {x, y};
    // The layout measures the warning from the parent's centre, so it has to move along with the
    // badge: for a badge at (100, 50) the default (0, -36) becomes (100, 14).
    layout.warningAt = layout.warningAt + layout.badgeAt;
    return addStorageIndicator(parent, layout);
}

AvailableMemoryController* addStorageIndicator(engine::Object& parent,
                                               const StorageIndicatorLayout& layout) {
    engine::Object* root = parent.addChild("AvailableMemory");
    engine::RectTransform& r = root->transform().rect();
    r.anchoredPosition = layout.badgeAt;
    r.sizeDelta = layout.badgeSize;
    // A dark badge: the white percentage reads on any panel.
    auto* badge = root->addComponent<engine::Image>();
    badge->color = layout.badgeColor;
    // The badge is only a backdrop, so it is kept out of pointer hit tests.
    badge->raycastTarget = false;

    auto* label = textElement(*root, "label", layout.labelAt, layout.labelSize, layout.labelFont)
                      ->getComponent<engine::Text>();
    // The label is sized to fit its box, between 9 and the layout's font size, because
    // translations differ in length.
    label->bestFit = true;
    label->minSize = 9;
    label->maxSize = layout.labelFont;
    label->object()->addComponent<LocalizedText>()->term = "delivery_free_space";
    engine::Object* percent =
        textElement(*root, "txt", layout.percentAt, layout.percentSize, layout.percentFont);

    // The warning belongs to the badge but sits where the layout puts it,
    // inside the badge or beside it.
    const engine::Vec2 warningAt = layout.warningAt - layout.badgeAt;
    // The warning is a child of the badge, so its position is now relative to the badge: (100, 14)
    // with the badge at (100, 50) gives (0, -36) again.
    engine::Object* warning =
        textElement(*root, "txt_impossible", warningAt, layout.warningSize, layout.warningMaxFont);
    auto* warningText = warning->getComponent<engine::Text>();
    warningText->color = layout.warningColor;
    warningText->bestFit = true;
    warningText->minSize = 9;
    warningText->maxSize = layout.warningMaxFont;
    warning->addComponent<LocalizedText>()->term = "delivery_storage_low";
    // Hidden until the controller finds storage low. The warning has an object of its own, so
    // switching it on and off leaves the percentage visible.
    warning->setActive(false);

    auto* controller = root->addComponent<AvailableMemoryController>();
    // The controller writes the percentage into this text and recolours it, which is why
    // textElement's white matches the colour the controller restores after a warning.
    controller->txt = percent->getComponent<engine::Text>();
    controller->txt_impossible = warningText;
    return controller;
}

void buildDeliveryScene(engine::Engine& engine) {
    engine::Object* manager = engine.createObject("GameManager");
    manager->addComponent<Level_Manager>();
    // It searches for the downloader when it starts, so addDeliveryObjects below must have run by
    // then.
    manager->addComponent<DeliverySceneStart>();
    engine::Object* canvas = ui::canvas(engine, "Canvas", {.matchWidthOrHeight = 0.5f});
    addStorageIndicator(*canvas, 0, 0);
    addDeliveryObjects(engine);
}

}  // namespace game
