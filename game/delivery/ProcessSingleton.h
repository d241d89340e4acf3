#pragma once
// One instance per process of a component that survives scene changes: the
// first instance claims the class's flag and marks its object persistent; a
// copy that a reloaded scene brings destroys its object at once. The flag is
// freed again only when the claiming instance goes (the engine closing).
#include "engine/core/Component.h"

namespace game {

class ProcessSingleton {
  public:
    // In the component's creation step; false for a copy, which then does
    // nothing else.
    bool claim(engine::Component& self, bool& created) {
        if (created) {
            self.engine().destroy(self.object());
            return false;
        }
        self.object()->setPersistent(true);
        created = true;
        owner_ = true;
        return true;
    }
    // In the component's destruction step; true when it was the one instance.
    bool release(bool& created) {
        if (!owner_) return false;
        owner_ = false;
        created = false;
        return true;
    }

  private:
    bool owner_ = false;
};

}  // namespace game
