#include "game/core/GameContext.h"

#include "platform/log/Log.h"

namespace game {
namespace {

GameContext* innermost = nullptr;

}  // namespace

GameContext::GameContext() : previous_(innermost) {
    innermost = this;
}

GameContext::~GameContext() {
    if (innermost == this) {
        innermost = previous_;
        return;
    }
    // Ended before a context inside it: the inner one is unlinked from this
    // one, so ending it later never brings this one back.
    platform::log("game context: a context ended while an inner one was alive");
    for (GameContext* c = innermost; c; c = c->previous_) {
        if (c->previous_ == this) {
            c->previous_ = previous_;
            break;
        }
    }
}

GameContext* GameContext::current() {
    return innermost;
}

void GameContext::attachAdverts(Adverts& adverts) {
    if (innermost && !innermost->adverts_) innermost->adverts_ = &adverts;
}

void GameContext::detachAdverts(const Adverts& adverts) {
    for (GameContext* c = innermost; c; c = c->previous_) {
        if (c->adverts_ == &adverts) c->adverts_ = nullptr;
    }
}

Adverts& adverts() {
    static NullAdverts none;
    GameContext* c = innermost;
    return c && c->adverts_ ? *c->adverts_ : none;
}

}  // namespace game
