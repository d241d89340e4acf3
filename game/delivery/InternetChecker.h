#pragma once
// InternetChecker: whether level downloads may use the network right now. The
// verdict is the shared flag internetIsOk: true when the level server's
// "ping.txt" answered without an error and either Wi-Fi is on or the player
// allowed mobile data ("allowUseMobileInternet"). The checker polls only while
// the downloader runs (Downloader::isRunned), every 10 seconds, and logs each
// verdict as "internetIsOk: True" or "internetIsOk: False".
//
// One instance per process on the object "InternetChecker": the first one
// survives scene changes; a copy a reloaded scene brings destroys itself. The
// polling routine starts when the scene starts; restartChecker() ends it and
// starts a fresh one, which sets the verdict to false until its first poll.
#include <memory>

#include "engine/core/Component.h"
#include "game/core/GameContext.h"

namespace platform {
class HttpRequest;
}

namespace game {

class InternetChecker : public engine::Component, public Connectivity {
  public:
    // The verdict (a flag of the game context); false at the start of a run.
    // The downloader clears it after a failed download and when storage runs low.
    static inline DeliveryFlag internetIsOk{&DeliveryFlags::internetIsOk};
    // Seconds each connectivity request may take.
    static constexpr int TIMEOUT = 10;

    // Stops every routine of this object and starts polling afresh.
    void restartChecker() override;
    void startChecker();
    // Whether the device's Wi-Fi is on (on the desktop: any unmetered link).
    bool checkWiFiState();

    // A polling routine is active.
    static bool running() { return isRunned; }

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    engine::Routine internetChecker();
    void releaseRequest();

    static bool singletonCreated;
    static inline DeliveryFlag isRunned{&DeliveryFlags::checkerRunning};
    bool theOne_ = false;  // this is the instance the engine kept
    std::shared_ptr<platform::HttpRequest> request_;
};

}  // namespace game
