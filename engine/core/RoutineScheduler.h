#pragma once
// The routines of one engine: adopts started routines, resumes those whose
// wait is over in the routine pass of the frame, and stops them by handle, by
// owner or by subtree. The rules routines follow are in Routine.h.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Engine;
class Object;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Engine& engine() const { return engine_; }

    // Takes over the routine and runs its first segment at once. An owner that
    // is inactive or destroyed gets an empty handle and a log line.
    RoutineHandle start(Component& owner, Routine routine);
    // Takes over the routine without running it.
    std::shared_ptr<detail::RoutineState> adopt(Component& owner, Routine routine);
    // Runs the routine's next segment (or ends it when a stop was asked for).
    void resume(const std::shared_ptr<detail::RoutineState>& s);
    // Ends it now, or at its next suspension when it is running.
    void stop(const std::shared_ptr<detail::RoutineState>& s);

    void stopOwnedBy(const Component& owner);
    // Every routine whose owner sits on this object or below it.
    void stopUnder(const Object& subtree);
    void stopAll();

    // The routine pass: resumes the routines whose wait is over; a routine
    // never resumes in the frame it suspended in.
    void runPass();
    int count() const;  // running routines

  private:
    void finish(const std::shared_ptr<detail::RoutineState>& s);
    void stopMatching(const std::function<bool(const detail::RoutineState&)>& match);
    bool ready(detail::RoutineState& s);

    Engine& engine_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

}  // namespace engine
