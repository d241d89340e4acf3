/*
 * Drives each adopted coroutine from one suspension to the next through a shared state. After the
 * first segment, runPass resumes routines whose time, frame or condition wait is over, while
 * finish destroys a frame and wakes those waiting on it. A routine inside resume cannot have its
 * frame destroyed, so stopping it only sets a flag that resume acts on afterwards. Finished states
 * leave the list at the end of a pass.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "platform/log/Log.h"

namespace engine {

std::shared_ptr<detail::RoutineState> RoutineScheduler::adopt(Component& owner, Routine routine) {
    auto s = std::make_shared<detail::RoutineState>();
    // The routine must be valid, since an empty handle has no promise to write to.
    Routine::Handle h = routine.release();
    h.promise().state = s.get();
    s->handle = h;
    s->scheduler = this;
    s->owner = &owner;
    s->ownerToken = owner.token_;
    s->self = s;
    s->suspendedFrame = engine_.clock().frameCount();
    routines_.push_back(s);
    return s;
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    // Checked before adopting: on an early return the routine parameter still owns the frame and
    // frees it unrun.
    if (owner.destroyPending_ || !owner.object_ || owner.object_->destroyed() ||
        !owner.object_->activeInHierarchy()) {
        platform::log("routine not started: \"" + (owner.object_ ? owner.name() : std::string()) +
                      "\" is inactive or destroyed");
        return {};
    }
    auto s = adopt(owner, std::move(routine));
    resume(s);
    return RoutineHandle(s);
}

void RoutineScheduler::resume(const std::shared_ptr<detail::RoutineState>& s) {
    if (s->finished || s->running) return;
    if (s->stopRequested) {
        finish(s);
        return;
    }
    // The old wait is cleared first, because the segment about to run records its own at its next
    // suspension.
    s->wait = detail::WaitKind::None;
    s->condition = nullptr;
    s->running = true;
    s->handle.resume();
    s->running = false;
    // A returned coroutine rests at its final suspension with its frame still allocated, so finish
    // must destroy it.
    if (s->handle.done() || s->stopRequested) finish(s);
}

void RoutineScheduler::finish(const std::shared_ptr<detail::RoutineState>& s) {
    if (s->finished) return;
    // Set before the frame is destroyed, so a local's destructor that stops this routine finds
    // nothing to do.
    s->finished = true;
    if (s->handle) {
        s->handle.destroy();
        s->handle = {};
    }
    s->condition = nullptr;
    s->awaited.reset();
    std::vector<std::weak_ptr<detail::RoutineState>> waiters;
    waiters.swap(s->waiters);
    for (auto& w : waiters) {
        auto waiter = w.lock();
        if (!waiter || waiter->finished || waiter->stopRequested || waiter->running) continue;
        if (waiter->wait != detail::WaitKind::Routine) continue;
        waiter->awaited.reset();
        // Waiters bypass the frame check in ready. If C ends while B awaits it and A awaits B,
        // both can go on within this call.
        resume(waiter);
    }
}

void RoutineScheduler::stop(const std::shared_ptr<detail::RoutineState>& s) {
    if (s->finished) return;
    s->stopRequested = true;
    if (!s->running) finish(s);
}

void RoutineScheduler::stopMatching(const std::function<bool(const detail::RoutineState&)>& match) {
    // Collected first because finishing can run code that starts routines and grows the list.
    std::vector<std::shared_ptr<detail::RoutineState>> hit;
    for (auto& s : routines_) {
        if (!s->finished && match(*s)) hit.push_back(s);
    }
    // Mark all first, so that ending one does not resume another being stopped.
    for (auto& s : hit) s->stopRequested = true;
    for (auto& s : hit) {
        if (!s->running) finish(s);
    }
}

void RoutineScheduler::stopOwnedBy(const Component& owner) {
    stopMatching([&](const detail::RoutineState& s) { return s.owner == &owner; });
}

void RoutineScheduler::stopUnder(const Object& subtree) {
    stopMatching([&](const detail::RoutineState& s) {
        // The token is tested first, as owner is a raw pointer that may outlive its target.
        return s.ownerToken->alive && s.owner->object() && s.owner->object()->isChildOf(&subtree);
    });
}

void RoutineScheduler::stopAll() {
    std::vector<std::shared_ptr<detail::RoutineState>> all;
    all.swap(routines_);
    for (auto& s : all) s->stopRequested = true;
    for (auto& s : all) {
        if (!s->finished && !s->running) finish(s);
    }
}

bool RoutineScheduler::ready(detail::RoutineState& s) {
    // A routine suspended in frame 7 is refused in frame 7 and considered from frame 8.
    if (engine_.clock().frameCount() <= s.suspendedFrame) return false;
    switch (s.wait) {
        case detail::WaitKind::Frame:
            return true;
        case detail::WaitKind::Seconds:
            // Floating-point sums can fall just short: 0.1 added ten times gives
            // 0.9999999999999999. The epsilon accepts a time slightly below the target.
            return engine_.clock().time() + detail::kTimeEpsilon >= s.until;
        case detail::WaitKind::Until: {
            bool holds = false;
            detail::guarded("a wait condition", s.owner->name(),
                            [&] { holds = !s.condition || s.condition(); });
            return holds;
        }
        case detail::WaitKind::None:
        // Woken by finish of the awaited routine, not by the pass.
        case detail::WaitKind::Routine:
            break;
    }
    return false;
}

void RoutineScheduler::runPass() {
    // Looping over a copy leaves routines started during the pass for a later one and keeps each
    // state alive meanwhile.
    const std::vector<std::shared_ptr<detail::RoutineState>> snapshot = routines_;
    for (const auto& s : snapshot) {
        if (s->finished || s->stopRequested || s->running) continue;
        if (ready(*s)) resume(s);
    }
    std::erase_if(routines_, [](const auto& s) { return s->finished; });
}

int RoutineScheduler::count() const {
    int n = 0;
    for (const auto& s : routines_) n += !s->finished && !s->stopRequested;
    return n;
}

}  // namespace engine
