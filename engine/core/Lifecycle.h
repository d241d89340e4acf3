#pragma once
// The components' steps (created, enabled, disabled, started, updated, GUI,
// destroyed, application pause) as the object tree and the frame loop call
// them; the order they follow is in docs/engine.md, "The lifecycle". Every
// step runs guarded: an exception is logged and goes no further.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class RoutineScheduler;

class Lifecycle {
  public:
    explicit Lifecycle(RoutineScheduler& routines) : routines_(&routines) {}

    // Created, then enabled when active and enabled; once per component.
    void runCreateAndEnable(Component& c);
    void callEnable(Component& c);  // also queues its start if it never started
    void callDisable(Component& c);
    void callDestroy(Component& c);
    // The object became active (inactive) in the hierarchy: its subtree's
    // components are enabled (disabled), their routines stopped when inactive.
    void activateSubtree(Object& o);
    void deactivateSubtree(Object& o);

    // The frame's passes over the components, in hierarchy order.
    void runStarts();
    void runUpdates(const std::vector<Component*>& comps);
    void runGui(const std::vector<Component*>& comps, Gui& gui);
    void sendApplicationPause(const std::vector<Component*>& comps, bool paused);

  private:
    RoutineScheduler* routines_;
    std::vector<Ref<Component>> startQueue_;
};

}  // namespace engine
