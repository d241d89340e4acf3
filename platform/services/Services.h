#pragma once
// The services game code reaches through the process-wide accessors
// (defaultStore(), defaultDevice(), defaultHttpClient(), currentSettings(),
// defaultClock(), defaultRandom(), defaultJobQueue()). They are lookups into the context that a
// ServiceScope installed last: the app builds its services, installs them for
// the run and tears them down after the scope has ended; a test installs its
// own fakes the same way. A field left null in a scope falls back to the
// enclosing scope's, and outside every scope to a built-in default (a memory
// store, a Linux device, a curl client, the built-in settings, the system
// clock, a time-seeded random source, a job queue), so no lookup ever fails or dangles.
#include <atomic>

namespace platform {

class KeyValueStore;
class Device;
class HttpClient;
struct Settings;
class Clock;
class Random;
class JobQueue;
struct FileRoots;

// Not owned: whoever installs a scope keeps these alive for its lifetime.
struct Services {
    KeyValueStore* store = nullptr;
    Device* device = nullptr;
    HttpClient* http = nullptr;
    const Settings* settings = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    JobQueue* jobs = nullptr;
    // Private storage and package resources (platform/files/Files.h).
    const FileRoots* roots = nullptr;
};

// Installs a context for its lifetime and brings back the previous one when
// it ends. Scopes end in the reverse order of their start (a scope is a local
// or a member, never moved); installing and ending happen on the main thread,
// lookups may come from any thread.
class ServiceScope {
  public:
    explicit ServiceScope(const Services& services);
    ~ServiceScope();
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

    // The context in force while this scope is the innermost one.
    const Services& services() const { return merged_; }

  private:
    Services merged_;
    ServiceScope* previous_;
};

// The context in force: every field null outside all scopes.
const Services& currentServices();

}  // namespace platform
