#include "game/delivery/AvailableMemoryController.h"

#include <cmath>
#include <string>

#include "engine/ui/Graphic.h"
#include "game/delivery/AndroidUtils.h"

namespace game {
namespace {

constexpr double kMeasureEverySeconds = 10;

// A triangle wave of the game clock: 0 to 1 in one second, back in the next.
float pingPong(double t) {
    const double phase = std::fmod(t, 2.0);
    return static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
}

void setAlpha(engine::Text* text, float alpha) {
    if (text) text->color.a = alpha;
}

}  // namespace

void AvailableMemoryController::onEnable() {
    routines().start(checker());
}

void AvailableMemoryController::onStart() {
    // Already measuring since it was enabled: this start ends at once.
    routines().start(checker());
}

void AvailableMemoryController::onDisable() {
    routines().stopAll();
    checkerStarted = false;
    // A warning cut short leaves plain white text behind; shown again with
    // storage still low, the next measurement starts the flashing anew.
    if (statusStarted) {
        if (txt) txt->color = engine::Color{1, 1, 1, 1};
        setWarningShown(false);
    }
    statusStarted = false;
}

engine::Routine AvailableMemoryController::checker() {
    if (checkerStarted) co_return;
    checkerStarted = true;
    for (;;) {
        valuePercent = AndroidUtils::getFreeSpacePercent();
        valueMb = AndroidUtils::getFreeSpace();
        if (txt) txt->setText(std::to_string(valuePercent) + "%");
        if (valueMb < MEMORY_LIMIT && !statusStarted) routines().start(freeSpaceStatusText());
        co_await engine::waitSeconds(kMeasureEverySeconds);
    }
}

engine::Routine AvailableMemoryController::freeSpaceStatusText() {
    statusStarted = true;
    if (txt) txt->color = engine::Color{1, 0, 0, 1};
    setWarningShown(true);
    while (valueMb < MEMORY_LIMIT) {
        const float alpha = pingPong(engine().clock().time());
        setAlpha(txt.get(), alpha);
        setAlpha(txt_impossible.get(), alpha);
        co_await engine::nextFrame();
    }
    if (txt) txt->color = engine::Color{1, 1, 1, 1};
    setWarningShown(false);
    statusStarted = false;
}

void AvailableMemoryController::setWarningShown(bool shown) {
    if (txt_impossible && txt_impossible->object()) txt_impossible->object()->setActive(shown);
}

}  // namespace game
