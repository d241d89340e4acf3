/*
 * Plays the level scene by queueing taps on the automation backend, one at a time. After a frame
 * it checks that a level is in play and the previous tap has been delivered, then uses up the
 * wanted misses before turning to items. next_ is the game time of the next try, negative when it
 * must be set anew, and the two counters rise only when a tap was really queued.
 */
#include "app/Autoplay.h"

#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "platform/log/Log.h"

namespace app {
namespace {

// Framebuffer pixels (origin top-left) of a screen point (origin bottom-left).
std::pair<float, float> toFramebuffer(const engine::Engine& engine, engine::Vec2 screen) {
    // On a screen 720 high, y = 700 becomes 20.
    return {screen.x, float(engine.screenHeight()) - screen.y};
}

}  // namespace

void Autoplay::afterFrame(engine::Engine& engine) {
    if (engine.scenes().sceneName() != "level" || !backend_.idle()) return;
    game::Level* level = engine.findByType<game::Level>();
    if (!level || level->round.pause || level->round.gameover) {
        next_ = -1;  // the first tap comes one interval after play starts
        return;
    }
    if (next_ < 0) next_ = engine.clock().time() + kInterval;
    if (engine.clock().time() + 1e-9 < next_) return;
    // Counted from now, so a long frame brings no burst of taps, and set before the try, so a
    // failed one also waits a full interval.
    next_ = engine.clock().time() + kInterval;
    // A miss that finds no empty spot is not counted, so it is tried again before any item is
    // tapped.
    if (missed_ < misses_) {
        if (tapEmptyPicture(engine)) ++missed_;
        return;
    }
    if (tapAskedItem(engine)) ++finds_;
}

bool Autoplay::tapAskedItem(engine::Engine& engine) {
    for (game::Item* item : engine.findAllByType<game::Item>()) {
        if (item->lockClick) continue;
        // The first child is the tap area; without one the item itself is used.
        engine::Object* area = item->object()->child(0);
        auto where = engine::framebufferCentreOf(area ? *area : *item->object());
        if (!where) continue;
        backend_.tap(where->x, where->y);
        platform::log("autoplay: tap " + item->object()->name());
        return true;
    }
    return false;
}

bool Autoplay::tapEmptyPicture(engine::Engine& engine) {
    engine::Object* picture = engine.find("ImageHead");
    if (!picture) return false;
    auto items = engine.findAllByType<game::Item>();
    // A grid over the picture, tried in order from a point that moves with
    // each miss, so repeated misses land in different places.
    const int steps = 9;
    for (int i = 0; i < steps * steps; ++i) {
        // The remainder wraps the search round, so all 81 cells can be tried. With missed_ = 2 it
        // starts at cell 14, which is column 5, row 1.
        int k = (i + missed_ * 7) % (steps * steps);
        const int column = k % steps;
        const int row = k / steps;
        engine::Vec2 local{(float(column) + 0.5f) / float(steps),
                           (float(row) + 0.5f) / float(steps)};
        engine::RectF r = engine::localRect(*picture);
        engine::Vec2 point{r.x + local.x * r.w, r.y + local.y * r.h};
        engine::Vec2 screen = engine::localToScreen(*picture, point);
        bool onItem = false;
        for (game::Item* item : items) {
            onItem |= engine::containsScreenPoint(*item->object(), screen);
        }
        if (onItem) continue;
        auto [x, y] = toFramebuffer(engine, screen);
        backend_.tap(x, y);
        platform::log("autoplay: tap beside the items");
        return true;
    }
    platform::log("autoplay: no empty spot on the picture");
    return false;
}

}  // namespace app
