#include "engine/backend/Backend.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

namespace engine {

namespace {

std::atomic<std::uint64_t> nextSerial{1};

// The serials of the instances alive now. Never freed, so handles held in
// statics may still ask about their backend at exit.
struct LiveSerials {
    std::mutex mutex;
    std::unordered_set<std::uint64_t> serials;
};

LiveSerials& live() {
    static auto* l = new LiveSerials;
    return *l;
}

}  // namespace

InstanceSerial::InstanceSerial() : value_(nextSerial.fetch_add(1)) {
    std::lock_guard lock(live().mutex);
    live().serials.insert(value_);
}

InstanceSerial::~InstanceSerial() {
    std::lock_guard lock(live().mutex);
    live().serials.erase(value_);
}

bool InstanceSerial::alive(std::uint64_t serial) {
    std::lock_guard lock(live().mutex);
    return live().serials.count(serial) != 0;
}

}  // namespace engine
