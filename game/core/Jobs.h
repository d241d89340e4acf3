#pragma once
// Background jobs for components: the process job queue
// (platform/workers/JobQueue.h) with results handed back through the engine's
// main-thread queue, so a routine waits for them frame by frame and applies
// them without a lock.
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Engine.h"
#include "platform/workers/JobQueue.h"

namespace game {

// Results posted by a component's jobs reach the main loop of its engine.
inline platform::MainThreadPost mainThreadOf(engine::Engine& engine) {
    return [&engine](std::function<void()> work) { engine.mainThread().post(std::move(work)); };
}

// A job's result as the routine waiting for it sees it; set on the main thread.
template <class R>
struct JobResult {
    bool done = false;
    std::optional<R> value;  // empty when the job threw (it was logged)
};

// Runs `work` on the process job queue; the result is filled in between frames
// once it is back, or never when `owner` has gone first. `work` captures only
// values: it may still run after the component that asked is gone.
template <class Work>
auto runJob(platform::JobOwner& owner, Work work) {
    using R = std::invoke_result_t<Work&>;
    auto result = std::make_shared<JobResult<R>>();
    platform::defaultJobQueue().submit(owner, std::move(work), [result](std::optional<R> value) {
        result->value = std::move(value);
        result->done = true;
    });
    return result;
}

}  // namespace game
