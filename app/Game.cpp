#include "app/Game.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "app/Automation.h"
#include "app/Autoplay.h"
#include "app/DataFolderLock.h"
#include "app/EngineSetup.h"
#include "app/RunContext.h"
#include "app/Script.h"
#include "app/WindowPlacement.h"
#include "engine/backend_headless/HeadlessBackend.h"
#include "engine/backend_sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "game/ads/AdObjects.h"
#include "game/core/KeyRanges.h"
#include "game/core/Level_Manager.h"
#include "game/core/ShippedLevels.h"
#include "game/delivery/ArchiveCheck.h"
#include "game/delivery/LevelFetch.h"
#include "game/scenes/StartMenuScene.h"
#include "game/services/Localization.h"
#include "platform/device/DefaultDevice.h"
#include "platform/device/LinuxDevice.h"
#include "platform/files/Files.h"
#include "platform/files/Locations.h"
#include "platform/http/DefaultHttp.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "platform/workers/JobQueue.h"

namespace app {
namespace {

// Drives the HTTP client once per frame, never blocking it. Not in the first
// frame: the first poll with a request waiting opens the network module
// (libcurl and its libraries), which the first frame does not wait for;
// requests asked for in it start with the second.
class HttpPump : public engine::FrameSystem {
  public:
    explicit HttpPump(platform::HttpClient& client) : client_(client) {}
    void beforeUpdate(engine::Engine& engine) override {
        if (engine.clock().frameCount() > 1) client_.poll();
    }

  private:
    platform::HttpClient& client_;
};

// Window minimised or restored: tell the device's listeners (adverts, timers).
class LifecycleRelay : public engine::FrameSystem {
  public:
    explicit LifecycleRelay(platform::Device& device) : device_(device) {}
    // Sees scripted Minimize and Restore steps as well, since they arrive in the same event
    // stream.
    void onEvents(engine::Engine&, std::span<const engine::InputEvent> events) override {
        for (const auto& e : events) {
            if (e.type == engine::InputEventType::Paused) device_.notifyPaused();
            if (e.type == engine::InputEventType::Resumed) device_.notifyResumed();
        }
    }

  private:
    platform::Device& device_;
};

// A scene's set-up (a level's pictures are decoded on worker threads) leaves
// freed memory in the allocator's heaps, the worker threads' ones included;
// shortly after each scene load it goes back to the system, so that opening
// levels one after another does not pile up resident memory. Later frees (a
// scene's first fades and effects make the software renderer compile its
// shaders, whose scratch is freed a little later) go back at the next check,
// twice a second, that finds at least 8 MiB freed since the last trim.
class MemoryTrim : public engine::FrameSystem {
  public:
    void onSceneLoaded(engine::Engine&, const std::string&) override { frame_ = 0; }
    void afterFrame(engine::Engine&) override {
        ++frame_;
        if (frame_ < kSetUpFrames || frame_ % kCheckFrames != 0) return;
        // Free bytes in the heaps; a trim gives their pages back but leaves
        // them counted, so only what was freed since then is worth another.
        const std::size_t free = mallinfo2().fordblks;
        untrimmed_ = std::min(untrimmed_, free);
        if (frame_ == kSetUpFrames || free >= untrimmed_ + kWorthTrimming) {
            malloc_trim(0);
            untrimmed_ = free;
        }
    }

  private:
    // Half a second into the scene's fade-in: its pictures are decoded and
    // uploaded, their decoded copies and its set-up's scratch freed.
    static constexpr long kSetUpFrames = 30;
    // Then every half second.
    static constexpr long kCheckFrames = 30;
    static constexpr std::size_t kWorthTrimming = 8u << 20;
    long frame_ = 0;             // frames since the last scene load
    std::size_t untrimmed_ = 0;  // free heap bytes at the last trim
};

std::string withSlash(std::string folder) {
    // "saves" becomes "saves/"; an empty name stays empty, as a slash alone would mean the root
    // folder.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// A file named on the command line, read no further than maxBytes: an endless
// one (/dev/zero) gives nothing, with the reader's log line saying why.
std::optional<std::string> readText(const std::string& path, std::size_t maxBytes) {
    auto bytes = platform::readFile(path, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Everything the game's services are made of for one run, and the scope that
// installs them. Members end in reverse order: the scope first, so no lookup
// can reach a service that has gone.
struct RunServices {
    RunServices(platform::Settings loaded, const std::string& storage,
                std::unique_ptr<platform::KeyValueStore> opened)
        : settings(std::move(loaded)),
          store(std::move(opened)),
          rangedStore(*store, game::keyRange),
          device(deviceOptions(settings, storage)),
          http(platform::makeDeferredHttpClient()),
          scope({.store = &rangedStore,
                 .device = &device,
                 .http = http.get(),
                 .settings = &settings,
                 .jobs = &jobs}) {}

    static platform::LinuxDeviceOptions deviceOptions(const platform::Settings& settings,
                                                      const std::string& storage) {
        platform::LinuxDeviceOptions o;
        o.storageFolder = storage;
        o.wifi = platform::parseWifiSetting(settings.wifiOverride);
        return o;
    }

    platform::Settings settings;
    std::unique_ptr<platform::KeyValueStore> store;
    // What the game reads: stored values outside their key's range read as
    // the nearest valid one.
    platform::RangedStore rangedStore;
    platform::LinuxDevice device;
    std::unique_ptr<platform::HttpClient> http;
    // Background jobs; its threads finish the job each is running when it ends.
    platform::JobQueue jobs;
    platform::ServiceScope scope;
};

bool sizeGiven(const Options& options) {
    return options.windowWidth > 0 && options.windowHeight > 0;
}

// The headless screen or the window: of the size the command line gives, else
// of the size and full screen the player left it in.
std::unique_ptr<engine::Backend> makeBackend(const Options& options,
                                             const std::vector<ScriptStep>& steps,
                                             platform::KeyValueStore* placementStore) {
    if (options.headless) {
        if (sizeGiven(options))
            return std::make_unique<engine::HeadlessBackend>(options.windowWidth,
                                                             options.windowHeight);
        return std::make_unique<engine::HeadlessBackend>();
    }
    engine::sdl::WindowOptions windowOptions;
    if (sizeGiven(options)) {
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
    } else {
        const WindowPlacement placement =
            placementStore ? loadWindowPlacement(*placementStore) : WindowPlacement{};
        windowOptions.width = placement.width;
        windowOptions.height = placement.height;
        windowOptions.fullscreen = placement.fullscreen;
    }
    auto window = engine::sdl::SdlBackend::create(windowOptions);
    if (!window) {
        platform::log("cannot open the game window (no display?); try --headless");
        return nullptr;
    }
    bool screenshots = !options.screenshot.empty();
    for (const auto& s : steps) screenshots |= s.kind == ScriptStep::Kind::Screenshot;
    window->gl().setKeepFrames(screenshots);
    return window;
}

// Unattended runs (headless or scripted) end with a failure when the level they
// open directly cannot be played; a window shows the level's message instead.
bool unattended(const Options& options) {
    return options.headless || !options.scriptFile.empty();
}

// The first scene of --level N: the level when its archive is here (after the
// first-run copy of levels 1 to 3), else the fetch that brings it first. Empty
// when an unattended run cannot open the level (said in one log line).
std::string directLevelScene(const Options& options) {
    const int level = options.level;
    if (!game::Level_Manager::checkLevelExist(level)) {
        game::LevelFetch::quitOnFailure = unattended(options);
        return "level_fetch";
    }
    const std::string problem = game::levelArchiveProblem(
        game::Level_Manager::archivePath(level), level, game::Level_Manager::getPasswordForZip());
    if (problem.empty()) return "level";
    platform::log("level " + std::to_string(level) + " cannot be opened: its archive " +
                  game::Level_Manager::archivePath(level) + " is unreadable: " + problem);
    return unattended(options) ? std::string() : std::string("level");
}

// Runs frames until the game quits or the command line's frame or time limit is
// reached. The start menu's early pictures are let go once the first frame is shown.
void runFrames(engine::Engine& engine, const Options& options, game::menukit::Preloaded& pictures) {
    const double start = engine.clock().unscaledTime();
    const auto wallStart = std::chrono::steady_clock::now();
    long frames = 0;
    while (!engine.loop().quitRequested()) {
        engine.loop().runFrame();
        if (frames == 0) {
            platform::log("first frame presented");
            pictures.clear();
        }
        // Headless game time runs ahead of the wall clock unless paced: with
        // --realtime a frame waits until the wall clock has caught up with it.
        if (options.realtime && options.headless) {
            std::this_thread::sleep_until(
                wallStart +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(engine.clock().unscaledTime() - start)));
        }
        ++frames;
        if (options.frames >= 0 && frames >= options.frames) break;
        if (options.seconds >= 0 && engine.clock().unscaledTime() - start >= options.seconds) break;
    }
}

// Runs frames on the backend until the game quits or a limit is reached.
int runEngine(const Options& options, engine::Backend& backend, std::vector<ScriptStep> steps,
              platform::HttpClient& http, platform::Device& device,
              std::future<game::menukit::Preloaded> early) {
    AutomationBackend automation(backend);
    engine::Engine engine(automation);
    engine.addSystem(std::make_unique<HttpPump>(http));
    engine.addSystem(std::make_unique<LifecycleRelay>(device));
    addMemoryTrim(engine);
    // A size given on the command line is for this run only.
    if (auto* window = dynamic_cast<engine::sdl::SdlBackend*>(&backend);
        window && !sizeGiven(options))
        engine.addSystem(std::make_unique<WindowKeeper>(*window));
    installEngineSystems(engine);
    ScriptRunner* script = nullptr;
    if (!steps.empty()) {
        script = &engine.addSystem(
            std::make_unique<ScriptRunner>(std::move(steps), automation, screenCentreOf));
    }
    // Ends before the engine: the ad network stops, the clips are let go.
    RunOptions runOptions = withAdServer(platform::currentSettings().adServerUrl);
    runOptions.language = game::localization().currentLanguageCode();
    RunContext run(engine, std::move(runOptions));
    if (options.autoplay) {
        engine.addSystem(std::make_unique<Autoplay>(automation, options.autoplayMisses));
    }
    registerScenes(engine);
    std::string first = options.scene;
    if (first.empty() && options.level > 0) {
        first = directLevelScene(options);
        if (first.empty()) return 1;
    }
    if (first.empty()) first = firstSceneName();
    // The start menu brings the adverts; a scene opened directly gets them too.
    if (first != "start_menu") game::addAdObjects(engine);
    if (!engine.scenes().hasScene(first)) {
        platform::log("scene not found: " + first);
        return 2;
    }
    // Held until the first scene's build has taken them.
    game::menukit::Preloaded pictures = early.valid() ? early.get() : game::menukit::Preloaded{};
    platform::log("RUN " + first);
    engine.scenes().loadScene(first);
    runFrames(engine, options, pictures);
    int status = 0;
    if (first == "level_fetch" && unattended(options) && !game::LevelFetch::failure().empty())
        status = 1;
    if (!options.screenshot.empty() && !saveScreenshot(engine, options.screenshot)) status = 1;
    if (script && script->failed()) status = 1;
    return status;
}

// The steps of the --script file (none without one); nothing, said in the
// log, when it is missing, too long or does not parse.
std::optional<std::vector<ScriptStep>> readScript(const Options& options) {
    if (options.scriptFile.empty()) return std::vector<ScriptStep>{};
    if (!platform::exists(options.scriptFile)) {
        platform::log("script not found: " + options.scriptFile);
        return std::nullopt;
    }
    auto text = readText(options.scriptFile, kMaxScriptBytes);
    if (!text) return std::nullopt;
    ScriptParse parsed = parseScript(*text);
    if (!parsed.steps) {
        platform::log("script " + options.scriptFile + ": " + parsed.error);
        return std::nullopt;
    }
    return std::move(*parsed.steps);
}

// Everything after the log is open: settings, the script, the services, the
// backend and the run.
int runWithLog(const Options& options, const std::string& storage) {
    if (!options.settingsFile.empty()) {
        if (const std::string why = platform::overrideFileProblem(options.settingsFile);
            !why.empty()) {
            platform::log(why);
            return 2;
        }
    }
    auto script = readScript(options);
    if (!script) return 2;
    std::vector<ScriptStep> steps = std::move(*script);

    platform::Settings settings = platform::Settings::load(
        platform::resourcesRoot() + "/settings.json", options.settingsFile);
    if (const std::string why = settings.problem(); !why.empty()) {
        platform::log(why);
        return 2;
    }
    // The store opens beside the window: creating it on a first start takes
    // longer than anything else before the first frame. Without a store file
    // there is no stored window placement to wait for.
    const std::string storeFile = platform::storagePath("store.sqlite");
    const bool firstStart = !platform::exists(storeFile);
    // Video starts before those threads do (it may fork a helper process).
    if (!options.headless) engine::sdl::SdlBackend::startVideo();
    // The start menu's pictures decode on worker threads meanwhile.
    std::future<game::menukit::Preloaded> menuPictures;
    if (options.scene == "start_menu" || (options.scene.empty() && options.level <= 0))
        menuPictures = std::async(std::launch::async, game::preloadStartMenuPictures);
    auto opening = std::async(std::launch::async,
                              [storeFile] { return platform::openSqliteStore(storeFile); });
    // And the term tables are read (some 160 KB of JSON); the first call of
    // localization() on this thread waits for it.
    auto terms = std::async(std::launch::async, [] { game::localization(); });
    std::unique_ptr<engine::Backend> firstWindow;
    if (firstStart) firstWindow = makeBackend(options, steps, nullptr);
    RunServices services(std::move(settings), storage, opening.get());
    // Declared after the services, so it ends before them.
    std::unique_ptr<engine::Backend> backend =
        firstStart ? std::move(firstWindow)
                   : makeBackend(options, steps, &platform::defaultStore());
    if (!backend) return 1;

    // Writes a killed process left unfinished; every archive present is whole.
    platform::removeTemporaryFiles(storage);
    platform::removeTemporaryFiles(platform::storagePath("levels"));
    if (options.level > 0) {
        game::Level_Manager::setIndex(options.level);
        // The start menu's first-run copy, which a level opened directly skips.
        game::unpackShippedLevels();
    }
    return runEngine(options, *backend, std::move(steps), *services.http, services.device,
                     std::move(menuPictures));
}

}  // namespace

void addMemoryTrim(engine::Engine& engine) {
    engine.addSystem(std::make_unique<MemoryTrim>());
}

void setUpAllocator() {
    // Blocks of 4 MiB and more (decoded pictures, whole archive entries) are
    // mapped on their own and go back to the system when freed. Left to
    // itself the allocator raises that threshold after such a free and keeps
    // later ones in the heaps of the threads that made them, so each level
    // opened left its pictures' buffers resident. Smaller blocks stay in the
    // heaps (mapping each one costs page faults every frame); the trim after a
    // scene load gives back what they leave free.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
}

namespace {

// The package resources beside the binary, unless the environment names
// them; empty (with one log line) when the executable's folder is unknown.
std::string resourcesFolder() {
    if (const char* env = std::getenv("HO_RESOURCES"); env && *env) return env;
    // Without its own folder the game would read whatever "resources" the
    // working folder holds.
    const std::string folder = platform::executableFolder();
    if (folder.empty()) {
        platform::log("cannot find the package resources: the executable's folder is unknown");
        return {};
    }
    return folder + "resources";
}

}  // namespace

int runGame(const Options& options) {
    setUpAllocator();
    platform::FileRoots roots;
    roots.resources = resourcesFolder();
    if (roots.resources.empty()) return 1;

    roots.storage =
        options.dataDir.empty() ? platform::systemStorageFolder() : withSlash(options.dataDir);
    if (roots.storage.empty() || !platform::createFolder(roots.storage)) {
        platform::log("cannot use the private storage folder: " + roots.storage);
        return 1;
    }
    // Before the log file: a refused copy writes nothing into the folder.
    const DataFolderLock lock(roots.storage);
    if (!lock.held()) {
        platform::log(lock.problem());
        platform::log("exit 2");
        return 2;
    }
    // The run's folders, for as long as it lasts; the services of the run
    // are installed inside this scope.
    const platform::ServiceScope folders({.roots = &roots});
    std::string logFile =
        options.logFile.empty() ? platform::storagePath("log.txt") : options.logFile;
    if (!platform::setLogFile(logFile)) platform::log("cannot write the log file: " + logFile);

    const int status = runWithLog(options, roots.storage);
    platform::log("exit " + std::to_string(status));
    platform::setLogFile("");
    return status;
}

}  // namespace app
