#pragma once
// Client library of the third advert network (the second fallback): metadata,
// initialisation, and placements that are loaded and shown by id, each step
// reported to a listener.
//
// Every notification runs on the main thread, queued to the main loop (never
// inside the call that caused it). A listener that was destroyed hears
// nothing more. Placements whose id contains "Rewarded" are rewarded videos;
// the others are interstitials.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::ads::reserve {

enum class InitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class LoadError {
    INITIALIZE_FAILED,
    INTERNAL_ERROR,
    INVALID_ARGUMENT,
    NO_FILL,
    TIMEOUT,
    UNKNOWN
};
enum class ShowError {
    NOT_INITIALIZED,
    NOT_READY,
    VIDEO_PLAYER_ERROR,
    INVALID_ARGUMENT,
    NO_CONNECTION,
    ALREADY_SHOWING,
    INTERNAL_ERROR
};
enum class ShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };

// The code names ("NO_FILL", "COMPLETED"...), for log lines.
const char* name(InitializationError error);
const char* name(LoadError error);
const char* name(ShowError error);
const char* name(ShowCompletionState state);

// Base of the listeners: the library checks that a listener still lives
// before it calls it.
class Listener {
  public:
    Listener() = default;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    virtual ~Listener() { *alive_ = false; }
    std::shared_ptr<const bool> aliveToken() const { return alive_; }

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class InitializationListener : public virtual Listener {
  public:
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener : public virtual Listener {
  public:
    virtual void onAdLoaded(const std::string& placementId) = 0;
    virtual void onAdFailedToLoad(const std::string& placementId, LoadError error,
                                  const std::string& message) = 0;
};

class ShowListener : public virtual Listener {
  public:
    virtual void onShowFailure(const std::string& placementId, ShowError error,
                               const std::string& message) = 0;
    virtual void onShowStart(const std::string& placementId) = 0;
    virtual void onShowClick(const std::string& placementId) = 0;
    virtual void onShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

// Text key-value pairs under a category ("gdpr": "consent" = "True"), sent
// with the initialisation and every later load once committed.
class MetaData {
  public:
    explicit MetaData(std::string category) : category_(std::move(category)) {}
    void set(const std::string& key, const std::string& value);
    void commit();

  private:
    std::string category_;
    std::vector<std::pair<std::string, std::string>> values_;
};

void initialize(const std::string& gameId, bool testMode, InitializationListener* listener);
bool isInitialized();
void load(const std::string& placementId, LoadListener* listener);
void show(const std::string& placementId, ShowListener* listener);
// The committed metadata value, or empty (for tests and diagnostics).
std::string metaData(const std::string& category, const std::string& key);
// Forgets initialisation, metadata and placements, as a new process would.
void reset();

}  // namespace platform::ads::reserve
