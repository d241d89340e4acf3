#pragma once
// The game's own services for one run: the advert coordinator and the level
// delivery as the level and the menus see them. The app builds one context
// next to its platform services and ends it before them; a test or a bench
// builds its own the same way, with fakes attached.
//
// A context installs itself for its lifetime and brings back the one before
// it when it ends (contexts end in the reverse order of their start, on the
// main thread). Outside every context, or with nothing attached, the lookups
// answer with null implementations, so game code never checks for a missing
// service and never reaches one that has gone.
#include "game/core/Adverts.h"

namespace game {

class GameContext {
  public:
    GameContext();
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The innermost context, or null outside every context.
    static GameContext* current();

    // The live advert coordinator registers itself with the innermost context
    // when it is created: the first one attached stays until it detaches (a
    // second copy, brought by a scene loaded again, is ignored). Not owned.
    // Outside every context nothing is attached.
    static void attachAdverts(Adverts& adverts);
    // Forgets `adverts` in every context that holds it; call it before it goes.
    static void detachAdverts(const Adverts& adverts);

  private:
    friend Adverts& adverts();
    Adverts* adverts_ = nullptr;
    GameContext* previous_;
};

// The adverts of the innermost context; NullAdverts when there is none.
Adverts& adverts();

}  // namespace game
