/*
 * Keeps one process-wide record of the game, its committed metadata and its placements, and turns
 * calls by placement id into work on AdSlot objects. initialize() stores the game and asks for the
 * start; until that has succeeded once, load() and show() only report a failure. load() creates or
 * reuses the slot of an id and points its hooks at the load listener, then show() points the same
 * slot's hooks at the show listener. Refusals found here are queued through tell(), while outcomes
 * of the slot arrive through its hooks.
 */
#include "platform/ads/ReserveNetwork.h"

#include <map>

#include "platform/ads/DevAdNetwork.h"

namespace platform::ads::reserve {

namespace {

constexpr const char* kNetwork = "reserve";

// Shared by the free functions below and by MetaData::commit(). No lock guards it, so calls that
// touch it must not overlap in different threads.
struct State {
    bool initialized = false;
    std::string gameId;
    bool testMode = false;
    // Category, then key, then value. Both levels are ordered maps, so params() lists the entries
    // in the same order each time.
    std::map<std::string, std::map<std::string, std::string>> metaData;
    // Filled by load(), which never leaves an entry holding a null pointer; show() and reset()
    // rely on that when they use the slot unchecked.
    std::map<std::string, std::shared_ptr<AdSlot>> placements;
};

State& state() {
    static State s;
    return s;
}

// What every request says besides the placement: the game, test mode and
// the committed metadata ("gdpr.consent" = "True").
QueryParams params() {
    const State& s = state();
    QueryParams p{{"game", s.gameId}, {"test", s.testMode ? "1" : "0"}};
    for (const auto& [category, values] : s.metaData) {
        // The + builds a temporary string and += then appends to it, so category itself stays
        // unchanged for the next key.
        for (const auto& [key, value] : values) p.emplace_back(category + "." += key, value);
    }
    return p;
}

// Calls the listener on the main thread if it still lives then.
template <class L, class F>
void tell(L* listener, F step) {
    if (!listener) return;
    // The token is shared, so the flag can still be read after the listener is gone. It must be
    // taken now, while the listener surely lives, and read only when the queued step runs.
    std::shared_ptr<const bool> alive = listener->aliveToken();
    devAdNetwork().dispatch([listener, alive, step] {
        if (*alive) step(*listener);
    });
}

// Like tell(), but queues nothing: the step runs inside whatever call invokes the returned
// function. A null listener gives a function that does nothing, so a hook can be set without a
// check.
template <class L, class F>
std::function<void()> whenAlive(L* listener, F step) {
    std::shared_ptr<const bool> alive = listener ? listener->aliveToken() : nullptr;
    return [listener, alive, step] {
        if (alive && *alive) step(*listener);
    };
}

// Folds the fill result into the fewer codes a load listener knows. Bad answers, server errors and
// network errors all become INTERNAL_ERROR; the fill's message, passed on beside the code, can
// still tell them apart.
LoadError loadError(FillStatus status) {
    switch (status) {
        case FillStatus::NoFill:
            return LoadError::NO_FILL;
        case FillStatus::TimedOut:
            return LoadError::TIMEOUT;
        case FillStatus::BadAnswer:
        case FillStatus::ServerError:
        case FillStatus::NetworkError:
            return LoadError::INTERNAL_ERROR;
        case FillStatus::Filled:
            // Not a failure, so it has no code of its own and ends as UNKNOWN.
            break;
    }
    return LoadError::UNKNOWN;
}

// Matches case-sensitively and anywhere in the id: "Level_Rewarded_2" is a rewarded video,
// "level_rewarded_2" an interstitial.
AdKind kindOf(const std::string& placementId) {
    return placementId.find("Rewarded") != std::string::npos ? AdKind::Rewarded
                                                             : AdKind::Interstitial;
}

}  // namespace

const char* name(InitializationError error) {
    switch (error) {
        case InitializationError::UNKNOWN:
            return "UNKNOWN";
        case InitializationError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case InitializationError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case InitializationError::AD_BLOCKER_DETECTED:
            return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. The switch has no
    // default, so compilers can warn when a new enumerator lacks a case.
    return "UNKNOWN";
}

const char* name(LoadError error) {
    switch (error) {
        case LoadError::INITIALIZE_FAILED:
            return "INITIALIZE_FAILED";
        case LoadError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case LoadError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case LoadError::NO_FILL:
            return "NO_FILL";
        case LoadError::TIMEOUT:
            return "TIMEOUT";
        case LoadError::UNKNOWN:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

const char* name(ShowError error) {
    switch (error) {
        case ShowError::NOT_INITIALIZED:
            return "NOT_INITIALIZED";
        case ShowError::NOT_READY:
            return "NOT_READY";
        case ShowError::VIDEO_PLAYER_ERROR:
            return "VIDEO_PLAYER_ERROR";
        case ShowError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case ShowError::NO_CONNECTION:
            return "NO_CONNECTION";
        case ShowError::ALREADY_SHOWING:
            return "ALREADY_SHOWING";
        case ShowError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
    }
    // ShowError has no UNKNOWN, so a stray value is named as an internal error.
    return "INTERNAL_ERROR";
}

const char* name(ShowCompletionState s) {
    switch (s) {
        case ShowCompletionState::SKIPPED:
            return "SKIPPED";
        case ShowCompletionState::COMPLETED:
            return "COMPLETED";
        case ShowCompletionState::UNKNOWN:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

// Only collects the pair in this object; no request carries it before commit().
void MetaData::set(const std::string& key, const std::string& value) {
    values_.emplace_back(key, value);
}

// Merges into the category instead of replacing it: keys committed earlier and not set here stay.
// Pairs are applied in the order they were set, so the last value of a repeated key wins.
void MetaData::commit() {
    auto& category = state().metaData[category_];
    for (const auto& [k, v] : values_) category[k] = v;
}

std::string metaData(const std::string& category, const std::string& key) {
    // Looks up with find(), since operator[] would add empty entries to the shared map.
    const auto& all = state().metaData;
    auto c = all.find(category);
    if (c == all.end()) return {};
    auto v = c->second.find(key);
    return v == c->second.end() ? std::string() : v->second;
}

void initialize(const std::string& gameId, bool testMode, InitializationListener* listener) {
    State& s = state();
    s.gameId = gameId;
    s.testMode = testMode;
    if (gameId.empty()) {
        tell(listener, [](InitializationListener& l) {
            l.onInitializationFailed(InitializationError::INVALID_ARGUMENT, "empty game id");
        });
        return;
    }
    std::shared_ptr<const bool> alive = listener ? listener->aliveToken() : nullptr;
    // params() runs after the fields above were stored, so the request already carries the new
    // game id and test mode.
    devAdNetwork().requestInit(
        kNetwork, params(), [listener, alive](bool ok, const std::string& message) {
            // Recorded before the listener is checked: a start that succeeds counts even if nobody
            // is left to hear of it. A failure leaves the flag as it was.
            if (ok) state().initialized = true;
            if (!alive || !*alive) return;
            if (ok) {
                listener->onInitializationComplete();
            } else {
                listener->onInitializationFailed(InitializationError::INTERNAL_ERROR, message);
            }
        });
}

bool isInitialized() {
    return state().initialized;
}

void load(const std::string& placementId, LoadListener* listener) {
    State& s = state();
    if (!s.initialized) {
        tell(listener, [placementId](LoadListener& l) {
            l.onAdFailedToLoad(placementId, LoadError::INITIALIZE_FAILED,
                               "the network is not initialised");
        });
        return;
    }
    // For a new id, operator[] inserts a null pointer, which is replaced below before the function
    // ends. A slot that exists and is not showing is reused.
    auto& slot = s.placements[placementId];
    if (!slot || slot->showingNow()) {
        if (slot && slot->showingNow()) {
            tell(listener, [placementId](LoadListener& l) {
                l.onAdFailedToLoad(placementId, LoadError::INVALID_ARGUMENT,
                                   "the placement is on the screen");
            });
            return;
        }
        slot = std::make_shared<AdSlot>(kNetwork, kindOf(placementId), placementId);
    }
    AdSlot::Hooks hooks;
    hooks.loaded =
        whenAlive(listener, [placementId](LoadListener& l) { l.onAdLoaded(placementId); });
    // whenAlive() makes functions without arguments, and this hook receives the Fill, so the same
    // check is written out here.
    std::shared_ptr<const bool> alive = listener ? listener->aliveToken() : nullptr;
    hooks.failedToLoad = [listener, alive, placementId](const Fill& f) {
        if (alive && *alive)
            listener->onAdFailedToLoad(placementId, loadError(f.status), f.message);
    };
    // The hooks go in before the load starts, so its outcome finds this call's listener. params()
    // is read anew for each load and so includes metadata committed since the last one.
    slot->setHooks(std::move(hooks));
    slot->load(params());
}

void show(const std::string& placementId, ShowListener* listener) {
    State& s = state();
    // Captures by reference because it is used only during this call; the step it queues runs
    // later and therefore copies the id, code and message.
    auto fail = [&](ShowError error, const std::string& message) {
        tell(listener, [placementId, error, message](ShowListener& l) {
            l.onShowFailure(placementId, error, message);
        });
    };
    if (!s.initialized) return fail(ShowError::NOT_INITIALIZED, "the network is not initialised");
    // find() keeps an unknown id from gaining an empty slot.
    auto it = s.placements.find(placementId);
    if (it == s.placements.end() || !it->second->loaded()) {
        return fail(ShowError::NOT_READY, "the placement is not loaded");
    }
    AdPresenter* presenter = devAdNetwork().presenter();
    // Covers adverts of other placements too, as the presenter is asked and not this slot. Without
    // a presenter the decision is left to the slot's show().
    if (presenter && presenter->showing()) {
        return fail(ShowError::ALREADY_SHOWING, "another advert is on the screen");
    }
    // Whether the rewarded video played to its end, for the completion state.
    auto completed = std::make_shared<bool>(kindOf(placementId) != AdKind::Rewarded);
    AdSlot::Hooks hooks;
    // An interstitial starts as completed and so closes as COMPLETED. A rewarded video starts as
    // not completed and closes as SKIPPED unless the rewarded hook ran first. The flag is shared
    // because both hooks need the same one after this call has returned.
    hooks.shown =
        whenAlive(listener, [placementId](ShowListener& l) { l.onShowStart(placementId); });
    hooks.rewarded = [completed] { *completed = true; };
    hooks.closed = whenAlive(listener, [placementId, completed](ShowListener& l) {
        l.onShowComplete(placementId, *completed ? ShowCompletionState::COMPLETED
                                                 : ShowCompletionState::SKIPPED);
    });
    it->second->setHooks(std::move(hooks));
    if (!it->second->show()) fail(ShowError::INTERNAL_ERROR, "the advert cannot be shown");
}

void reset() {
    State& s = state();
    // Slots are told to end before their pointers are dropped with the old state.
    for (auto& [id, slot] : s.placements) slot->destroy();
    s = State{};
}

}  // namespace platform::ads::reserve
