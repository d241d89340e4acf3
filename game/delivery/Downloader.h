#pragma once
// Downloader: keeps the level archives in private storage in line with the
// level server. One background routine, started by runDownloader():
//   1. waits 3 seconds, then counts as running (isRunned);
//   2. waits for the connectivity verdict, then, once per launch of the app,
//      compares every present archive's "hash.txt" with its line of the
//      server's hash list, one level a frame, deleting archives that differ or
//      cannot be read;
//   3. plans: every missing archive is to be fetched, except passed levels
//      that the deletion settings remove (whose archives are deleted now);
//   4. fetches the planned archives one at a time in level order, while free
//      storage stays above the storage limit; a download without a new whole
//      percent of progress for 20 seconds is aborted;
//   5. every failure clears the connectivity verdict, waits in 5-second steps
//      for it to come back and restarts the routine from step 1.
// Progress shows only as log lines ("RUN downloader", "Downloaded level 7",
// "Download complete!", "Downloader EXIT!"...).
//
// Archives are written by a file thread, whole or not at all: the bytes go to
// a temporary file beside the archive, reach the disk, are opened and checked
// as an archive of their level and are then renamed into place, so an archive
// that exists is always complete and of its level. The routine waits for each
// write (and each hash read) to finish before it goes on; the write runs
// during the frame the routine waits after a download anyway.
//
// Failures of one level and of the whole run are told apart: a level the
// server does not have (an answer of 4xx) or a body that is no archive of its
// level is logged, left out of this run and asked for again by the next one;
// network errors, server errors (5xx), low storage and a failed write end the
// run and wait for the connectivity verdict (a failed write is logged once a
// level, the same reason coming back at every try).
//
// A hash list with fewer lines than levels: an archive of a level beyond its
// end cannot be checked; it is kept (with a log line) and the check goes on.
//
// One instance per process on the object "Downloader": the first one survives
// scene changes; a copy a reloaded scene brings destroys itself. When its scene
// starts it runs at once if the player has closed the settings panel before
// ("downloaderFirstShowed" is 1).
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/GameContext.h"
#include "game/core/Jobs.h"
#include "game/delivery/ArchiveCheck.h"

namespace platform {
class HttpRequest;
}

namespace game {

class Downloader : public engine::Component, public LevelDelivery {
  public:
    // A routine has passed its start delay and has not finished (a flag of
    // the game context).
    static inline DeliveryFlag isRunned{&DeliveryFlags::downloaderRunning};
    // Seconds without a new whole percent of progress before a download is aborted.
    static constexpr int TIMEOUT = 20;

    // Starts the routine unless one is running (logs "RUN downloader").
    void runDownloader() override;
    // Ends the routine and aborts its download (logs "STOP downloader").
    void stopDownloader() override;
    void restartDownloader();

    // The hash check has completed in this launch of the app.
    static bool hashesChecked() { return checkHashesCompleted; }
    // Forgets the completed hash check, as a new launch of the app does (tests).
    static void forgetHashCheck() { checkHashesCompleted = false; }

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    engine::Routine startProcedureCheckAndDownload();
    engine::Routine downloadLevels();
    engine::Routine fetchArchive(int level);
    engine::Routine installArchive(int level);
    engine::Routine checkHashes();
    engine::Routine checkOneHash(int level, std::string line);
    // The check and the write of the downloaded body of `level`, as a job
    // (installLevelArchive); the result is final once `done` is set.
    std::shared_ptr<JobResult<InstallResult>> stageArchive(int level);
    void planDownloads(std::vector<int>& deletion);
    static void deleteLevels(const std::vector<int>& deletion);

    static bool singletonCreated;
    static bool checkHashesCompleted;
    // Levels whose archive could not be written, each said once until it is.
    static std::set<int> writeFailureLogged;
    bool theOne_ = false;  // this is the instance the engine kept

    std::shared_ptr<platform::HttpRequest> request;
    engine::RoutineHandle checkAndDownload_cor;

    // State of the routine, kept across its waits.
    bool isErrorDownload = false;
    double lastTimeTimeout = 0;
    int lastDownloadProgress = 0;
    std::int64_t lastBytesReceived = 0;  // progress of a download of unknown length
    // Where the last level's fetch or install leaves the run: it goes on with
    // this level, with the next one, or stops to wait for the network.
    enum class Step { Go, NextLevel, StopRun };
    Step step_ = Step::Go;
    std::deque<int> levelsForDownload;
    std::vector<std::string> allHashes;
    std::shared_ptr<platform::HttpRequest> hashRequest;

    // The file work (archive writes, hash reads) off the main thread; made
    // when the one instance is created. A write under way when it goes still
    // completes or fails as a whole; its result is dropped.
    std::unique_ptr<platform::JobOwner> jobs_;
};

}  // namespace game
