/*
 * Keeps the live contexts as a chain linked through previous_, with innermost at its head. Lookups
 * ask the head alone: a service it lacks is answered by the null one in Outside, even when an
 * enclosing context has that service attached. Attaching fills a free slot of the head, whereas
 * detaching searches the whole chain. Nothing here locks.
 */
#include "game/core/GameContext.h"

#include "platform/log/Log.h"

namespace game {
namespace {

GameContext* innermost = nullptr;

// What the lookups answer outside every context.
struct Outside {
    NullAdverts adverts;
    NullLevelDelivery delivery;
    NullConnectivity connectivity;
    DeliveryFlags flags;
    engine::Engine* sceneEngine = nullptr;
};

// Built on first use, so a lookup works however early it comes; its flags then last as long as the
// process.
Outside& outside() {
    static Outside o;
    return o;
}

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
    // With A, B and C started in that order and A ending first, B is found and now points to null,
    // so ending C and then B leaves no context.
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

template <typename T>
void GameContext::attach(T* GameContext::*slot, T& service) {
    if (innermost && !(innermost->*slot)) innermost->*slot = &service;
}

// Walks the whole chain because the service may have been attached before an inner context began.
// Slots are compared by address, so a second copy that attach ignored can detach without removing
// the first.
template <typename T>
void GameContext::detach(T* GameContext::*slot, const T& service) {
    for (GameContext* c = innermost; c; c = c->previous_) {
        if (c->*slot == &service) c->*slot = nullptr;
    }
}

void GameContext::attachAdverts(Adverts& adverts) {
    attach(&GameContext::adverts_, adverts);
}

void GameContext::detachAdverts(const Adverts& adverts) {
    detach(&GameContext::adverts_, adverts);
}

void GameContext::attachDelivery(LevelDelivery& delivery) {
    attach(&GameContext::delivery_, delivery);
}

void GameContext::detachDelivery(const LevelDelivery& delivery) {
    detach(&GameContext::delivery_, delivery);
}

void GameContext::attachConnectivity(Connectivity& connectivity) {
    attach(&GameContext::connectivity_, connectivity);
}

void GameContext::detachConnectivity(const Connectivity& connectivity) {
    detach(&GameContext::connectivity_, connectivity);
}

Adverts& adverts() {
    GameContext* c = innermost;
    return c && c->adverts_ ? *c->adverts_ : outside().adverts;
}

LevelDelivery& levelDelivery() {
    GameContext* c = innermost;
    return c && c->delivery_ ? *c->delivery_ : outside().delivery;
}

Connectivity& connectivity() {
    GameContext* c = innermost;
    return c && c->connectivity_ ? *c->connectivity_ : outside().connectivity;
}

DeliveryFlags& deliveryFlags() {
    return innermost ? innermost->delivery : outside().flags;
}

// Looks the flags up at each access, so one flag object follows whichever context is innermost at
// that moment.
DeliveryFlag::operator bool() const {
    return deliveryFlags().*field_;
}

DeliveryFlag& DeliveryFlag::operator=(bool value) {
    deliveryFlags().*field_ = value;
    return *this;
}

// Returns a reference to the pointer itself, so callers can set it as well as read it.
engine::Engine*& sceneEngine() {
    return innermost ? innermost->sceneEngine : outside().sceneEngine;
}

}  // namespace game
