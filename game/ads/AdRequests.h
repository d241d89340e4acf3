#pragma once
// How the coordinator and the Yandex adapter keep each interstitial and
// rewarded advert requested: the advert object there is goes, a new one for
// the ad unit takes its place, every event logs its line, a failed load is
// requested again after kAdRetrySeconds and a failed show or a close at once.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "platform/log/Log.h"

namespace game {

inline constexpr double kAdRetrySeconds = 15;

// The log lines of one advert kind of one network.
struct AdLogLines {
    const char* loaded;
    const char* failedToLoad;  // followed by the network's message
    const char* shown;
    const char* failedToShow;
    bool failedToShowHasMessage;  // the line ends with the network's message
    const char* closed;
};

struct AdCycle {
    AdLogLines lines;
    // The owner's request of this advert kind, run again after a failure or a close.
    std::function<void()> requestAgain;
    // Optional: runs after a failed show's line, before the new request.
    std::function<void()> afterFailedShow{};
    // Optional: a rewarded video earned its reward.
    std::function<void()> rewarded{};
};

// Replaces `ad` with a new advert object for `unitId`, registers the handlers
// of `cycle` and loads it with `request`. Timers run on `owner`, which owns `ad`.
template <class Ad, class Request>
void requestAd(engine::Component& owner, std::unique_ptr<Ad>& ad, const std::string& unitId,
               const Request& request, const AdCycle& cycle) {
    if (ad) ad->destroy();
    ad = std::make_unique<Ad>(unitId);
    const AdLogLines lines = cycle.lines;
    Ad& a = *ad;
    a.onLoaded = [lines] { platform::log(lines.loaded); };
    a.onFailedToLoad = [&owner, lines, again = cycle.requestAgain](const std::string& message) {
        platform::log(lines.failedToLoad + message);
        owner.routines().startTimer(kAdRetrySeconds, again);
    };
    a.onShown = [lines] { platform::log(lines.shown); };
    a.onFailedToShow = [lines, again = cycle.requestAgain,
                        after = cycle.afterFailedShow](const std::string& message) {
        platform::log(lines.failedToShowHasMessage ? lines.failedToShow + message
                                                   : std::string(lines.failedToShow));
        if (after) after();
        again();
    };
    a.onClosed = [lines, again = cycle.requestAgain] {
        platform::log(lines.closed);
        again();
    };
    a.onRewarded = cycle.rewarded;
    a.load(request);
}

}  // namespace game
