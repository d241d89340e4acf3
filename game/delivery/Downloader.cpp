#include "game/delivery/Downloader.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>

#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/delivery/AndroidUtils.h"
#include "game/delivery/ArchiveCheck.h"
#include "game/delivery/AvailableMemoryController.h"
#include "game/delivery/InternetChecker.h"
#include "game/delivery/LevelServerAddress.h"
#include "platform/files/Files.h"
#include "platform/http/DefaultHttp.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"
#include "platform/zip/Zip.h"

namespace game {
namespace {

constexpr double kStartDelaySeconds = 3;
constexpr double kHashWaitSeconds = 3;
constexpr double kNetworkWaitSeconds = 5;
constexpr double kHashListTimeoutSeconds = 10;

void log(const std::string& line) {
    platform::log(line);
}

// The hash list's lines: split at every line feed, nothing trimmed (a carriage
// return before a line feed stays in its line; a final line feed gives an
// empty last line).
std::vector<std::string> splitLines(const std::vector<std::uint8_t>& body) {
    // Starting with one line means an empty body still gives one empty line; "a", line feed, "b"
    // gives two.
    std::vector<std::string> lines(1);
    for (std::uint8_t byte : body) {
        if (byte == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(static_cast<char>(byte));
        }
    }
    return lines;
}

// Conditions for waitUntil capture plain pointers to what the routine keeps
// alive in its own locals: captures with destructors in a co_await expression
// are not safe with this compiler.
template <class R>
auto isDone(const JobResult<R>* job) {
    return [job] { return job->done; };
}

auto isDone(const platform::HttpRequest* request) {
    return [request] { return request->done(); };
}

}  // namespace

bool Downloader::singletonCreated = false;
bool Downloader::checkHashesCompleted = false;
std::set<int> Downloader::writeFailureLogged;

void Downloader::onCreate() {
    theOne_ = keepSingleInstance<Downloader>();
    if (!theOne_) return;
    singletonCreated = true;
    GameContext::attachDelivery(*this);
    // The digest behind the archive password costs a fraction of a
    // millisecond once: here, in the scene's build, not in a busy frame.
    jobs_ = std::make_unique<platform::JobOwner>(mainThreadOf(engine()));
    Level_Manager::getPasswordForZip();
}

void Downloader::onStart() {
    if (platform::defaultStore().getInt(keys::downloaderFirstShowed, 0) == 1) runDownloader();
}

void Downloader::onDestroy() {
    if (!theOne_) return;
    singletonCreated = false;
    GameContext::detachDelivery(*this);
    // The one instance is gone (the engine is closing): its routine with it.
    if (request) request->abort();
    if (hashRequest) hashRequest->abort();
    isRunned = false;
}

void Downloader::runDownloader() {
    if (isRunned) return;
    checkAndDownload_cor = routines().start(startProcedureCheckAndDownload());
    log("RUN downloader");
}

void Downloader::stopDownloader() {
    isRunned = false;
    try {
        // The routine and the steps it waits on (hash check, archive write).
        checkAndDownload_cor.stop();
        routines().stopAll();
        if (request) {
            request->abort();
            request.reset();
        }
        if (hashRequest) {
            hashRequest->abort();
            hashRequest.reset();
        }
    } catch (const std::exception& e) {
        log(std::string("Catch in stopDownloader(): ") + e.what());
    } catch (...) {
        log("Catch in stopDownloader(): unknown error");
    }
    log("STOP downloader");
}

void Downloader::restartDownloader() {
    stopDownloader();
    runDownloader();
}

engine::Routine Downloader::startProcedureCheckAndDownload() {
    co_await engine::waitSeconds(kStartDelaySeconds);
    isErrorDownload = false;
    isRunned = true;
    lastTimeTimeout = 0;
    lastDownloadProgress = 0;

    while (!InternetChecker::internetIsOk) {
        log("Waiting internet for hash check...");
        co_await engine::waitSeconds(kHashWaitSeconds);
    }
    if (checkHashesCompleted) {
        log("Hask check false!");
    } else {
        co_await checkHashes();
    }

    std::vector<int> deletion;
    planDownloads(deletion);
    deleteLevels(deletion);
    if (levelsForDownload.empty()) {
        isRunned = false;
        log("Downloader EXIT!");
        co_return;
    }

    if (InternetChecker::internetIsOk) {
        co_await downloadLevels();
        if (step_ != Step::StopRun && !isErrorDownload && InternetChecker::internetIsOk) {
            log("Download complete!");
            isRunned = false;
            log("Downloader EXIT!");
            co_return;
        }
    }

    // Every failure ends here: wait for the connectivity verdict, then start over.
    for (;;) {
        if (InternetChecker::internetIsOk) {
            isErrorDownload = false;
            restartDownloader();
            log("Downloader EXIT!");
            co_return;
        }
        log("Wait downloader for internet...");
        co_await engine::waitSeconds(kNetworkWaitSeconds);
    }
}

// Fetches and installs the planned levels in order; step_ is StopRun when a
// failure ends the run early.
engine::Routine Downloader::downloadLevels() {
    step_ = Step::Go;
    while (!levelsForDownload.empty()) {
        const int level = levelsForDownload.front();
        const std::int64_t freeMb = AndroidUtils::getFreeSpace();
        if (freeMb <= AvailableMemoryController::MEMORY_LIMIT) {
            InternetChecker::internetIsOk = false;
            isErrorDownload = true;
            log("Error download: not enough memory! Available: " + std::to_string(freeMb) +
                ", limit: " + std::to_string(AvailableMemoryController::MEMORY_LIMIT));
            co_await engine::nextFrame();
            step_ = Step::StopRun;
            co_return;
        }
        co_await fetchArchive(level);
        if (step_ == Step::Go) co_await installArchive(level);
        if (step_ == Step::StopRun) co_return;
    }
}

// Downloads the archive of `level` into `request`. A failure that holds back
// only this level (NextLevel) or the whole run (StopRun) drops the request.
engine::Routine Downloader::fetchArchive(int level) {
    step_ = Step::Go;
    request = platform::defaultHttpClient().get(levelArchiveUrl(level), levelServerOptions(0));
    lastTimeTimeout = engine().clock().time();
    lastBytesReceived = 0;
    // Polled at once, then once a frame: a stall of more than TIMEOUT seconds
    // without a new whole percent aborts the download. While the server has
    // announced no length the percent cannot move, and every byte received
    // counts as progress instead.
    while (!request->done()) {
        const int percent = static_cast<int>(request->progress() * 100.0);
        if (percent != lastDownloadProgress) {
            lastTimeTimeout = engine().clock().time();
            lastDownloadProgress = percent;
        }
        if (request->contentLength() < 0 && request->bytesReceived() != lastBytesReceived) {
            lastTimeTimeout = engine().clock().time();
            lastBytesReceived = request->bytesReceived();
        }
        if (engine().clock().time() - lastTimeTimeout > TIMEOUT) request->abort();
        co_await engine::nextFrame();
    }
    if (!request->failed()) co_return;
    log("ERROR: " + request->errorText());
    // A level the server does not have (4xx) holds back no other: the run goes
    // on and the next run asks for it again. Any other failure means the server
    // or the network: wait for them.
    const bool levelOnly = request->result() == platform::HttpResult::HttpError &&
                           request->httpStatus() >= 400 && request->httpStatus() < 500;
    request.reset();
    InternetChecker::internetIsOk = false;
    isErrorDownload = true;
    co_await engine::nextFrame();
    if (levelOnly) {
        levelsForDownload.pop_front();
        step_ = Step::NextLevel;
    } else {
        step_ = Step::StopRun;
    }
}

// Checks and writes the downloaded archive of `level` on the file thread
// during the frame the routine waits anyway; a level done with leaves the plan.
engine::Routine Downloader::installArchive(int level) {
    auto staged = stageArchive(level);
    co_await engine::nextFrame();
    co_await engine::waitUntil(isDone(staged.get()));
    request.reset();
    // A write that threw leaves the old state, like one that failed.
    const InstallResult write = staged->value.value_or(InstallResult{false, "the write failed"});
    if (write.unusable) {
        // A body that is no archive of this level is a failed download.
        log("ERROR: the download of level " + std::to_string(level) +
            " is not its archive: " + write.why);
        InternetChecker::internetIsOk = false;
        isErrorDownload = true;
        levelsForDownload.pop_front();
        co_await engine::nextFrame();
        step_ = Step::NextLevel;
        co_return;
    }
    if (!write.why.empty()) {
        // The same cannot-write reason comes at every try: said once a level,
        // and the run waits as after a failed download.
        if (writeFailureLogged.insert(level).second) {
            log("ERROR: writing the file failed: " + Level_Manager::archivePath(level) + ": " +
                write.why + " (downloads wait and try again)");
        }
        InternetChecker::internetIsOk = false;
        isErrorDownload = true;
        co_await engine::nextFrame();
        step_ = Step::StopRun;
        co_return;
    }
    writeFailureLogged.erase(level);
    log("Downloaded level " + std::to_string(level));
    levelsForDownload.pop_front();
    co_await engine::nextFrame();
}

engine::Routine Downloader::checkHashes() {
    log("Hash check started...");
    allHashes.clear();
    hashRequest = platform::defaultHttpClient().get(hashListUrl(),
                                                    levelServerOptions(kHashListTimeoutSeconds));
    // A local share keeps the request alive for the plain pointer in the wait condition, even when
    // stopDownloader resets the member.
    std::shared_ptr<platform::HttpRequest> list = hashRequest;
    co_await engine::waitUntil(isDone(list.get()));
    if (list->failed()) {
        log("ERROR DOWNLOAD HASHES: " + list->errorText());
        co_await engine::nextFrame();
        hashRequest.reset();
        co_return;
    }

    allHashes = splitLines(list->body());
    // Line level - 1 belongs to the level, so level 7 is compared with allHashes[6]. Each pass
    // gives up at least one frame, which spreads the walk over many frames.
    for (int level = 1; level <= Level_Manager::getCountLevels(); ++level) {
        if (!Level_Manager::checkLevelExist(level)) {
            co_await engine::nextFrame();
        } else if (static_cast<std::size_t>(level - 1) >= allHashes.size()) {
            log("No hash line for level " + std::to_string(level) + ": its archive is kept");
            co_await engine::nextFrame();
        } else {
            co_await checkOneHash(level, allHashes[static_cast<std::size_t>(level - 1)]);
        }
    }
    // Set only after the whole walk; a check stopped halfway is done again from level 1.
    checkHashesCompleted = true;
    hashRequest.reset();
    allHashes.clear();
}

engine::Routine Downloader::checkOneHash(int level, std::string line) {
    const std::string path = Level_Manager::archivePath(level);
    const std::string password = Level_Manager::getPasswordForZip();
    auto read = runJob(*jobs_, [path, password] {
        std::optional<std::string> text;
        auto bytes = platform::readZipEntry(path, "hash.txt", password);
        if (bytes) text = std::string(bytes->begin(), bytes->end());
        return text;
    });
    // The read runs during this frame; the level's verdict comes in a later one.
    co_await engine::nextFrame();
    co_await engine::waitUntil(isDone(read.get()));
    // A read that threw counts as an unreadable archive.
    const std::optional<std::string> text = read->value.value_or(std::nullopt);
    if (!text) {
        platform::remove(path);
        log("Bad file: " + std::to_string(level));
    } else if (*text != line) {
        platform::remove(path);
        log("Found different hash: " + std::to_string(level));
    }
}

std::shared_ptr<JobResult<InstallResult>> Downloader::stageArchive(int level) {
    const std::string password = Level_Manager::getPasswordForZip();
    std::shared_ptr<platform::HttpRequest> response = request;
    return runJob(*jobs_, [level, password, response] {
        return installLevelArchive(level, response->body(), password);
    });
}

// A level counts as passed when its stored score is 0 or more. Mode 0 then deletes every passed
// level and mode 1 only those with 3 stars: 50 s is deleted, 75 s gives 2 stars and is kept. The
// default mode -1 deletes none. Levels marked for deletion also leave the download list, or each
// run would fetch them only to delete them later.
void Downloader::planDownloads(std::vector<int>& deletion) {
    platform::KeyValueStore& store = platform::defaultStore();
    const int mode = store.getInt(keys::countStarsForDeletePassedlevels, -1);
    const int allowDelete = store.getInt(keys::allowDeletePassedLevels, 1);
    levelsForDownload.clear();
    for (int level = 1; level <= Level_Manager::getCountLevels(); ++level) {
        if (!Level_Manager::checkLevelExist(level)) levelsForDownload.push_back(level);
        if (allowDelete == 1 && store.getInt(levelScoreKey(level), -1) >= 0) {
            const int stars = Level_Manager::getCountStarsByTime(
                store.getInt(levelScoreKey(level), std::numeric_limits<std::int32_t>::max()));
            if (mode == 0 || (mode == 1 && stars == 3)) deletion.push_back(level);
        }
    }
    // Archives of deletable levels are neither kept nor fetched.
    std::erase_if(levelsForDownload, [&](int level) {
        return std::find(deletion.begin(), deletion.end(), level) != deletion.end();
    });
    log("count for download: " + std::to_string(levelsForDownload.size()));
    log("count for delete: " + std::to_string(deletion.size()));
}

void Downloader::deleteLevels(const std::vector<int>& deletion) {
    for (int level : deletion) {
        // The plan marks levels by score alone, so the archive may already be gone. A removal that
        // fails is only logged, and a later plan can mark the level again.
        if (!Level_Manager::checkLevelExist(level)) continue;
        std::string why;
        if (platform::remove(Level_Manager::archivePath(level), &why)) {
            log("Deleted level " + std::to_string(level));
        } else {
            log("Can't delete file. Error: " + why);
        }
    }
}

}  // namespace game
