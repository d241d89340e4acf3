/*
 * Tells registered listeners about pausing and resuming, and checks the two kinds of text a device
 * is given: links and the Wi-Fi setting. Both notify calls end in one routine that drops repeats
 * and calls the listeners in the order they were added. The text checks keep no state.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace platform {

Device::ListenerId Device::addLifecycleListener(std::function<void()> onPause,
                                                std::function<void()> onResume) {
    // Ids count upwards and are not handed out again after a removal, so removing a listener twice
    // does no harm to a later one.
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(onPause), std::move(onResume)});
    return id;
}

void Device::removeLifecycleListener(ListenerId id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

void Device::notifyPaused() {
    notify(true);
}

void Device::notifyResumed() {
    notify(false);
}

void Device::notify(bool pausing) {
    if (paused_ == pausing) return;
    // Set before the callbacks run, so paused() already gives the new state inside them.
    paused_ = pausing;
    // Listeners may add or remove listeners: walk a copy, and skip the ones
    // removed on the way.
    const std::vector<Listener> snapshot = listeners_;
    // A listener added by a callback is not in the copy, so this round does not call it.
    for (const Listener& listener : snapshot) {
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [&](const Listener& l) { return l.id == listener.id; });
        const auto& callback = pausing ? listener.onPause : listener.onResume;
        if (!stillThere || !callback) continue;
        // An exception is logged and stops here, so the remaining listeners still hear the change.
        try {
            callback();
        } catch (const std::exception& e) {
            log(std::string("device: a ") + (pausing ? "pause" : "resume") +
                " listener failed: " + e.what());
        } catch (...) {
            log(std::string("device: a ") + (pausing ? "pause" : "resume") + " listener failed");
        }
    }
}

bool isOpenableUrl(std::string_view url) {
    constexpr std::size_t kMaxLength = 4096;
    if (url.empty() || url.size() > kMaxLength) return false;
    for (char c : url) {
        // Where char is signed, a UTF-8 byte such as 0xc3 would be negative and pass for a control
        // character without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        // A host must follow: "http://" and at least one character.
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    }
    if (scheme == "market") return !rest.empty();
    return false;
}

WifiSetting parseWifiSetting(std::string_view text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "on") return WifiSetting::On;
    if (lower == "off") return WifiSetting::Off;
    // Empty text means Auto without a log line; unknown text is logged, cut to 40 bytes.
    if (lower != "auto" && !lower.empty()) {
        log("device: unknown Wi-Fi setting \"" + std::string(text.substr(0, 40)) +
            "\", asking the system");
    }
    return WifiSetting::Auto;
}

}  // namespace platform
