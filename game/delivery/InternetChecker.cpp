/*
 * Keeps one routine that repeatedly requests a small file from the level server and turns the
 * answer, the Wi-Fi state and the mobile data setting into a shared verdict. The verdict links it
 * to Downloader: failures there set it to false, and a later successful poll here sets it back,
 * which lets the waiting download routine restart. The running flag admits one polling routine at
 * a time, so whatever ends the routine from outside must also clear that flag.
 */
#include "game/delivery/InternetChecker.h"

#include "game/core/Keys.h"
#include "game/delivery/Downloader.h"
#include "game/delivery/LevelServerAddress.h"
#include "platform/device/DefaultDevice.h"
#include "platform/http/DefaultHttp.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace game {
namespace {
constexpr double kPollEverySeconds = 10;
}

bool InternetChecker::singletonCreated = false;

void InternetChecker::onCreate() {
    theOne_ = keepSingleInstance<InternetChecker>();
    if (!theOne_) return;
    singletonCreated = true;
    GameContext::attachConnectivity(*this);
}

void InternetChecker::onStart() {
    startChecker();
}

void InternetChecker::onDestroy() {
    if (!theOne_) return;
    singletonCreated = false;
    GameContext::detachConnectivity(*this);
    // The one instance is gone (the engine is closing): its routine with it.
    releaseRequest();
    isRunned = false;
}

void InternetChecker::restartChecker() {
    routines().stopAll();
    releaseRequest();
    // Must be cleared before startChecker(): the stopped routine never resets it, and the fresh
    // one would return at its first line.
    isRunned = false;
    startChecker();
}

void InternetChecker::startChecker() {
    routines().start(internetChecker());
}

bool InternetChecker::checkWiFiState() {
    return platform::defaultDevice().wifiEnabled();
}

void InternetChecker::releaseRequest() {
    if (request_) request_->abort();
    request_.reset();
}

engine::Routine InternetChecker::internetChecker() {
    if (isRunned) co_return;
    isRunned = true;
    internetIsOk = false;
    for (;;) {
        while (!Downloader::isRunned) co_await engine::waitSeconds(kPollEverySeconds);

        request_ = platform::defaultHttpClient().get(levelServerUrl("ping.txt"),
                                                     levelServerOptions(TIMEOUT));
        // Shares ownership, so the request outlives releaseRequest() clearing the member during
        // the wait.
        std::shared_ptr<platform::HttpRequest> request = request_;
        // A plain pointer: the local above keeps the request alive, and
        // captures with destructors in a co_await expression are not safe
        // with this compiler.
        const platform::HttpRequest* pending = request.get();
        co_await engine::waitUntil([pending] { return pending->done(); });

        bool verdict = false;
        if (request->isNetworkError() || request->result() == platform::HttpResult::HttpError) {
            verdict = false;
        } else if (checkWiFiState()) {
            verdict = true;
        } else {
            // The server answered but Wi-Fi is off: with the setting absent or 0 the verdict is
            // still false.
            verdict = platform::defaultStore().getInt(keys::allowUseMobileInternet, 0) != 0;
        }
        // Written at every poll, so it also replaces a false that Downloader set after a failure.
        internetIsOk = verdict;
        platform::log(std::string("internetIsOk: ") + (verdict ? "True" : "False"));

        request_.reset();
        co_await engine::waitSeconds(kPollEverySeconds);
    }
}

}  // namespace game
