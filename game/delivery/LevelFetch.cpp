/*
 * Fetches one level's archive in a single routine and then moves on to the scene that plays it.
 * The routine checks the server setting, then free storage, then the download, then the install,
 * and the first step that does not succeed hands its reason to fail() and ends the routine. fail()
 * stores and logs that reason, then either quits the loop or loads the same scene as a success
 * would. Nothing is retried here.
 */
#include "game/delivery/LevelFetch.h"

#include <cstdint>
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/core/Level_Manager.h"
#include "game/delivery/AndroidUtils.h"
#include "game/delivery/ArchiveCheck.h"
#include "game/delivery/AvailableMemoryController.h"
#include "game/delivery/LevelServerAddress.h"
#include "game/services/LocalizedText.h"
#include "game/ui/Canvas.h"
#include "platform/http/DefaultHttp.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace game {
namespace {

// A whole-request limit: the level is waited for, but not for ever.
constexpr double kFetchTimeoutSeconds = 60;

}  // namespace

bool LevelFetch::quitOnFailure = false;
std::string LevelFetch::failure_;

void LevelFetch::onStart() {
    // The reason is static and outlives the scene, so one from an earlier fetch has to be cleared
    // first.
    failure_.clear();
    routines().start(fetch(Level_Manager::getIndex()));
}

void LevelFetch::fail(int level, const std::string& why) {
    failure_ = why;
    platform::log("level " + std::to_string(level) + " cannot be opened: " + why);
    if (quitOnFailure) {
        engine().loop().quit();
    } else {
        engine().scenes().loadScene("level");
    }
}

engine::Routine LevelFetch::fetch(int level) {
    if (platform::currentSettings().levelServerUrl.empty()) {
        fail(level, "its archive is not here and no level server is set (levelServerUrl)");
        co_return;
    }
    const std::int64_t freeMb = AndroidUtils::getFreeSpace();
    // Free space equal to the limit already counts as too low, as in Downloader::downloadLevels().
    if (freeMb <= AvailableMemoryController::MEMORY_LIMIT) {
        fail(level, "its archive is not here and free storage is too low to fetch it (" +
                        std::to_string(freeMb) + " MiB free, limit " +
                        std::to_string(AvailableMemoryController::MEMORY_LIMIT) + ")");
        co_return;
    }
    const std::string url = levelArchiveUrl(level);
    platform::log("fetching level " + std::to_string(level) + " from " + url);
    std::shared_ptr<platform::HttpRequest> request =
        platform::defaultHttpClient().get(url, levelServerOptions(kFetchTimeoutSeconds));
    // The shared pointer above stays in the routine and keeps the request alive while the
    // condition uses this plain pointer.
    const platform::HttpRequest* watched = request.get();
    co_await engine::waitUntil([watched] { return watched->done(); });
    if (request->failed()) {
        fail(level, "cannot download " + url + ": " + request->errorText());
        co_return;
    }
    // Called directly rather than as a job as in Downloader, so the routine goes on only once the
    // archive is checked and written.
    const InstallResult installed =
        installLevelArchive(level, request->body(), Level_Manager::getPasswordForZip());
    // An empty reason means success; unusable only selects the wording, since both kinds of
    // failure end the fetch.
    if (!installed.why.empty()) {
        fail(level, (installed.unusable ? "the download is not its archive: "
                                        : "cannot write its archive: ") +
                        installed.why);
        co_return;
    }
    platform::log("Downloaded level " + std::to_string(level));
    engine().scenes().loadScene("level");
}

void buildLevelFetchScene(engine::Engine& engine) {
    engine::Object* manager = engine.createObject("GameManager");
    manager->addComponent<Level_Manager>();
    manager->addComponent<LevelFetch>();
    engine::Object* canvas = ui::canvas(engine, "Canvas", {.matchWidthOrHeight = 0.5f});
    engine::Object* label = canvas->addChild("loading");
    label->transform().rect().sizeDelta = {900, 80};
    auto* text = label->addComponent<engine::Text>();
    text->fontSize = 40;
    text->color = {1, 1, 1, 1};
    label->addComponent<LocalizedText>()->term = "select_loading";
}

}  // namespace game
