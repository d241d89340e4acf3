#pragma once
// Facts about the device and the application's place on it: storage space,
// Wi-Fi, opening links in the system, quitting, and being paused and resumed.
// The first four are what a phone asks of its system, so they are a plain
// interface that each platform implements; quitting and pause/resume
// notification are the same everywhere and live here.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Device {
  public:
    Device() = default;
    virtual ~Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Bytes the application may still write, and the size, of the file system
    // that holds its private storage. Empty (and logged) when unreadable.
    virtual std::optional<std::uint64_t> freeBytes() const = 0;
    virtual std::optional<std::uint64_t> totalBytes() const = 0;

    // Whether Wi-Fi is switched on (not whether traffic flows over it). On a
    // desktop every connection that is not mobile data counts: a wired link
    // that is up answers true as well; only a cellular modem does not.
    virtual bool wifiEnabled() const = 0;

    // Hands a web address or store link (http, https, market) to the system.
    // False, with the log line "cannot open: <url>", when it is refused or
    // nothing can open it.
    virtual bool openUrl(const std::string& url) = 0;

    // Asks the application loop to end; it reads quitRequested() each frame.
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Pause/resume observers. The window backend calls notifyPaused() when the
    // window is minimised and notifyResumed() when it is restored; listeners
    // hear only changes. Either callback may be empty.
    using ListenerId = int;
    ListenerId addLifecycleListener(std::function<void()> onPause, std::function<void()> onResume);
    void removeLifecycleListener(ListenerId id);
    void notifyPaused();
    void notifyResumed();
    bool paused() const { return paused_; }

  private:
    struct Listener {
        ListenerId id;
        std::function<void()> onPause;
        std::function<void()> onResume;
    };
    void notify(bool pausing);

    std::atomic<bool> quit_{false};
    bool paused_ = false;
    ListenerId nextId_ = 1;
    std::vector<Listener> listeners_;
};

// True for an address that may be handed to the system: scheme http, https or
// market, and no spaces at its start, control characters or excessive length.
bool isOpenableUrl(std::string_view url);

// The player's choice for the Wi-Fi answer: ask the system, or a fixed answer.
enum class WifiSetting { Auto, On, Off };

// "on", "off" or "auto" in any case; anything else means Auto (logged when not empty).
WifiSetting parseWifiSetting(std::string_view text);

}  // namespace platform
