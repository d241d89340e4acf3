#pragma once
// What the menus need of the level delivery: the downloader of level archives
// and the connectivity checker. Both implement these while they live; without
// them the game context answers with null implementations that do nothing.
namespace game {

class LevelDelivery {
  public:
    virtual ~LevelDelivery() = default;
    // Ends the download run, if any, aborting its transfer.
    virtual void stopDownloader() = 0;
    // Starts a download run unless one is active.
    virtual void runDownloader() = 0;
};

class Connectivity {
  public:
    virtual ~Connectivity() = default;
    // Ends the polling and starts afresh; the verdict is false until its first poll.
    virtual void restartChecker() = 0;
};

class NullLevelDelivery final : public LevelDelivery {
  public:
    void stopDownloader() override {}
    void runDownloader() override {}
};

class NullConnectivity final : public Connectivity {
  public:
    void restartChecker() override {}
};

// The flags the downloader, the connectivity checker and the start menu share
// for one run; plain booleans, read and written on the main thread only.
struct DeliveryFlags {
    // A download run has passed its start delay and has not finished.
    bool downloaderRunning = false;
    // The connectivity verdict: set by the checker, cleared by the downloader
    // after failures, shown by the start menu. False at the start of a run.
    bool internetIsOk = false;
    // A polling routine of the connectivity checker is active.
    bool checkerRunning = false;
};

// One flag of the innermost game context's DeliveryFlags, read and written
// like the plain bool it stands for: the class-wide flags of the downloader
// and the connectivity checker are these.
class DeliveryFlag {
  public:
    constexpr explicit DeliveryFlag(bool DeliveryFlags::*field) : field_(field) {}
    DeliveryFlag(const DeliveryFlag&) = delete;
    DeliveryFlag& operator=(const DeliveryFlag&) = delete;

    operator bool() const;
    DeliveryFlag& operator=(bool value);

  private:
    bool DeliveryFlags::*field_;
};

}  // namespace game
