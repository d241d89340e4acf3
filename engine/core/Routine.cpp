/*
 * Connects coroutines to the scheduler through the state pointer in their promise. The time, frame
 * and condition awaiters write the kind of wait and the current frame into that state, which the
 * scheduler reads to decide when to resume. Waiting on another routine also adds the waiter to the
 * target's list, so the target's end wakes it. A Routine owns its coroutine frame until release; a
 * RoutineHandle holds only a weak pointer.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "platform/log/Log.h"

namespace engine {

Routine Routine::promise_type::get_return_object() {
    return Routine(Handle::from_promise(*this));
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrown to learn its type. Returning normally afterwards takes the coroutine to its
        // final suspension, where the scheduler sees it as done.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner;
    if (state && state->ownerToken && state->ownerToken->alive && state->owner) {
        owner = " in a routine of \"" + state->owner->name() + "\"";
    }
    platform::log("ERROR: " + what + owner + "; the routine ends");
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        // Emptied so that the other Routine's destructor does not destroy the same frame again.
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Returning true leaves the parent suspended; false lets it go on at once. The child's first
// segment runs inside this call.
bool Routine::ChildAwaiter::await_suspend(Handle awaiting) {
    detail::RoutineState* parent = awaiting.promise().state;
    if (!parent || !child.valid()) return false;
    RoutineScheduler& routines = *parent->scheduler;
    if (!parent->ownerToken->alive) return false;
    auto childState = routines.adopt(*parent->owner, std::move(child));
    routines.resume(childState);
    // The parent still counts as running here, so the stop only set a flag; resume ends it when
    // control returns there.
    if (parent->stopRequested) return true;  // stopped meanwhile: end at this suspension
    // A child that ended without suspending costs no frame, and the parent never joins its
    // waiters.
    if (childState->finished) return false;
    parent->wait = detail::WaitKind::Routine;
    parent->awaited = childState;
    parent->suspendedFrame = routines.engine().clock().frameCount();
    childState->waiters.push_back(parent->self);
    return true;
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopRequested;
}

void RoutineHandle::stop() const {
    if (auto s = state_.lock()) {
        if (!s->finished) s->scheduler->stop(s);
    }
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    auto s = target.lock();
    return !s || s->finished || s->stopRequested;
}

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle awaiting) {
    detail::RoutineState* self = awaiting.promise().state;
    auto t = target.lock();
    // A routine waiting on itself would never be woken, so it goes on instead.
    if (!self || !t || t->finished || t.get() == self) return false;
    self->wait = detail::WaitKind::Routine;
    self->awaited = t;
    self->suspendedFrame = self->scheduler->engine().clock().frameCount();
    t->waiters.push_back(self->self);
    return true;
}

void SecondsAwaiter::await_suspend(Routine::Handle awaiting) const {
    detail::RoutineState* s = awaiting.promise().state;
    if (!s) return;
    const Engine& e = s->scheduler->engine();
    s->wait = detail::WaitKind::Seconds;
    s->suspendedFrame = e.clock().frameCount();
    // At game time 10, a wait of 0.5 ends at 10.5.
    s->until = e.clock().time() + seconds;
}

void NextFrameAwaiter::await_suspend(Routine::Handle awaiting) const {
    detail::RoutineState* s = awaiting.promise().state;
    if (!s) return;
    s->wait = detail::WaitKind::Frame;
    s->suspendedFrame = s->scheduler->engine().clock().frameCount();
}

void UntilAwaiter::await_suspend(Routine::Handle awaiting) {
    detail::RoutineState* s = awaiting.promise().state;
    if (!s) return;
    s->wait = detail::WaitKind::Until;
    s->suspendedFrame = s->scheduler->engine().clock().frameCount();
    // Moved into the state because the scheduler does the later checks.
    s->condition = std::move(condition);
}

double Timer::remaining() const {
    if (!engine_ || !running()) return 0;
    // The end time can pass before the routine pass ends the timer: with an end of 12, time 10.5
    // gives 1.5 and 12.2 gives 0.
    return std::max(0.0, endTime_ - engine_->clock().time());
}

}  // namespace engine
