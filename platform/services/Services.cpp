/*
 * Keeps a linked chain of service contexts and answers lookups from the innermost one. Each scope
 * resolves its unset fields against the enclosing scope once, when it is built, so a lookup reads
 * one atomic pointer and never walks the chain. The accessors take the installed service if there
 * is one and otherwise a function-local static of their own.
 */
#include "platform/services/Services.h"

#include <memory>

#include "platform/clock/Clock.h"
#include "platform/device/DefaultDevice.h"
#include "platform/device/LinuxDevice.h"
#include "platform/http/DefaultHttp.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "platform/workers/JobQueue.h"

namespace platform {
namespace {

const Services kNone{};
std::atomic<ServiceScope*> innermost{nullptr};

// A field of the scope being installed, or the enclosing one's when unset.
template <typename T>
T* orOuter(T* mine, T* outer) {
    return mine ? mine : outer;
}

}  // namespace

ServiceScope::ServiceScope(const Services& services) : previous_(innermost.load()) {
    // With an outer scope holding a store and a clock, and `services` naming only a clock, the
    // result has the outer store and the new clock.
    const Services& outer = previous_ ? previous_->merged_ : kNone;
    merged_.store = orOuter(services.store, outer.store);
    merged_.device = orOuter(services.device, outer.device);
    merged_.http = orOuter(services.http, outer.http);
    merged_.settings = orOuter(services.settings, outer.settings);
    merged_.clock = orOuter(services.clock, outer.clock);
    merged_.random = orOuter(services.random, outer.random);
    merged_.jobs = orOuter(services.jobs, outer.jobs);
    merged_.roots = orOuter(services.roots, outer.roots);
    // Published last, because another thread may look up services as soon as the pointer changes.
    innermost.store(this);
}

ServiceScope::~ServiceScope() {
    if (innermost.load() == this) {
        innermost.store(previous_);
        return;
    }
    // Ended before a scope inside it: a mistake of the caller. The inner scope
    // is unlinked from this one, so ending it later never brings this one back.
    log("services: a scope ended while an inner one was alive");
    // With scopes A, B and C nested in that order and B ending first, C stays innermost and its
    // link moves from B to A, so C's end restores A.
    for (ServiceScope* s = innermost.load(); s; s = s->previous_) {
        if (s->previous_ == this) {
            s->previous_ = previous_;
            break;
        }
    }
}

const Services& currentServices() {
    const ServiceScope* s = innermost.load();
    return s ? s->services() : kNone;
}

// The built-in defaults live for the whole process.

KeyValueStore& defaultStore() {
    static MemoryStore fallback;
    KeyValueStore* s = currentServices().store;
    return s ? *s : fallback;
}

Device& defaultDevice() {
    if (Device* d = currentServices().device) return *d;
    // Reached only when no device is installed, so a run that always has one never builds this.
    static LinuxDevice builtIn{LinuxDeviceOptions{}};
    return builtIn;
}

HttpClient& defaultHttpClient() {
    if (HttpClient* h = currentServices().http) return *h;
    static std::unique_ptr<HttpClient> builtIn = makeCurlHttpClient();
    return *builtIn;
}

const Settings& currentSettings() {
    static const Settings builtIn;
    const Settings* s = currentServices().settings;
    return s ? *s : builtIn;
}

Clock& defaultClock() {
    static SystemClock system;
    Clock* c = currentServices().clock;
    return c ? *c : system;
}

Random& defaultRandom() {
    static SeededRandom timeSeeded;
    Random* r = currentServices().random;
    return r ? *r : timeSeeded;
}

JobQueue& defaultJobQueue() {
    if (JobQueue* q = currentServices().jobs) return *q;
    static JobQueue builtIn;
    return builtIn;
}

}  // namespace platform
