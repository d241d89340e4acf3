#include "game/delivery/DeliveryObjects.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/delivery/AvailableMemoryController.h"
#include "game/delivery/Downloader.h"
#include "game/delivery/InternetChecker.h"
#include "game/services/LocalizedText.h"
#include "platform/store/Store.h"

namespace game {
namespace {

engine::Object* textElement(engine::Object& parent, const std::string& name, float y, float height,
                            int size) {
    engine::Object* o = parent.addChild(name);
    engine::RectTransform& r = o->rect();
    r.anchorMin = {0, 0.5f};
    r.anchorMax = {1, 0.5f};
    r.anchoredPosition = {0, y};
    r.sizeDelta = {-16, height};
    auto* text = o->addComponent<engine::Text>();
    text->fontSize = size;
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
        if (auto* downloader = engine().findByType<Downloader>()) downloader->runDownloader();
    }
};

}  // namespace

void addDeliveryObjects(engine::Engine& engine, engine::Object* parent) {
    engine.createObject("Downloader", parent)->addComponent<Downloader>();
    engine.createObject("InternetChecker", parent)->addComponent<InternetChecker>();
}

AvailableMemoryController* addStorageIndicator(engine::Object& parent, float x, float y) {
    engine::Object* root = parent.addChild("AvailableMemory");
    engine::RectTransform& r = root->rect();
    r.anchoredPosition = {x, y};
    r.sizeDelta = {360, 130};
    // A dark badge: the white percentage and the red warning read on any panel.
    auto* badge = root->addComponent<engine::Image>();
    badge->color = {0.16f, 0.10f, 0.05f, 0.82f};
    badge->raycastTarget = false;

    textElement(*root, "label", 44, 30, 22)->addComponent<LocalizedText>()->term =
        "delivery_free_space";
    engine::Object* percent = textElement(*root, "txt", 12, 40, 30);
    engine::Object* warning = textElement(*root, "txt_impossible", -36, 52, 18);
    auto* warningText = warning->getComponent<engine::Text>();
    warningText->color = {1.0f, 0.62f, 0.52f, 1};
    warningText->bestFit = true;
    warningText->minSize = 11;
    warningText->maxSize = 18;
    warning->addComponent<LocalizedText>()->term = "delivery_storage_low";
    warning->setActive(false);

    auto* controller = root->addComponent<AvailableMemoryController>();
    controller->txt = percent->getComponent<engine::Text>();
    controller->txt_impossible = warning->getComponent<engine::Text>();
    return controller;
}

void buildDeliveryScene(engine::Engine& engine) {
    engine::Object* manager = engine.createObject("GameManager");
    manager->addComponent<Level_Manager>();
    manager->addComponent<DeliverySceneStart>();
    engine::Object* canvas = engine.createObject("Canvas");
    canvas->rect();
    canvas->addComponent<engine::Canvas>();
    auto* scaler = canvas->addComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    addStorageIndicator(*canvas, 0, 0);
    addDeliveryObjects(engine);
}

}  // namespace game
