#pragma once
// The game's own services and shared state for one run: the advert
// coordinator, the level delivery and the connectivity checker as the level
// and the menus see them, the engine scenes are loaded on, and the delivery's
// shared flags. The app builds one context next to its platform services and
// ends it after the engine; tests and benches build theirs the same way
// (app/RunContext.h), with fakes attached.
//
// A context installs itself for its lifetime and brings back the one before
// it when it ends (contexts end in the reverse order of their start, on the
// main thread). Objects that provide a service attach themselves while they
// live: the first one attached stays until it detaches (a second copy,
// brought by a scene loaded again, is ignored). Outside every context, or
// with nothing attached, the lookups answer with null implementations and
// state of their own, so game code never checks for a missing service and
// never reaches one that has gone.
#include "game/core/Adverts.h"
#include "game/core/Delivery.h"

namespace engine {
class Engine;
}

namespace game {

class GameContext {
  public:
    GameContext();
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The innermost context, or null outside every context.
    static GameContext* current();

    // Attach to the innermost context (nothing outside every context); detach
    // from every context that holds the service. Not owned: detach before the
    // service goes.
    static void attachAdverts(Adverts& adverts);
    static void detachAdverts(const Adverts& adverts);
    static void attachDelivery(LevelDelivery& delivery);
    static void detachDelivery(const LevelDelivery& delivery);
    static void attachConnectivity(Connectivity& connectivity);
    static void detachConnectivity(const Connectivity& connectivity);

    // The engine the next level is loaded on (Level_Manager); null: none.
    engine::Engine* sceneEngine = nullptr;
    DeliveryFlags delivery;

  private:
    friend Adverts& adverts();
    friend LevelDelivery& levelDelivery();
    friend Connectivity& connectivity();
    template <typename T>
    static void attach(T* GameContext::*slot, T& service);
    template <typename T>
    static void detach(T* GameContext::*slot, const T& service);

    Adverts* adverts_ = nullptr;
    LevelDelivery* delivery_ = nullptr;
    Connectivity* connectivity_ = nullptr;
    GameContext* previous_;
};

// The services of the innermost context, or null implementations.
Adverts& adverts();
LevelDelivery& levelDelivery();
Connectivity& connectivity();

// The innermost context's shared state; outside every context, state that
// belongs to no run (it starts as a fresh context's does).
DeliveryFlags& deliveryFlags();
engine::Engine*& sceneEngine();

}  // namespace game
