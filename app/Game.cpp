#include "app/Game.h"

#include <cstdlib>
#include <memory>

#include "app/Automation.h"
#include "app/Autoplay.h"
#include "app/EngineSetup.h"
#include "app/Script.h"
#include "app/StartLevels.h"
#include "engine/audio/AudioClip.h"
#include "engine/backend_headless/HeadlessBackend.h"
#include "engine/backend_sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdObjects.h"
#include "game/core/Level_Manager.h"
#include "game/services/Localization.h"
#include "platform/device/DefaultDevice.h"
#include "platform/device/LinuxDevice.h"
#include "platform/files/Files.h"
#include "platform/files/Locations.h"
#include "platform/http/DefaultHttp.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"

namespace app {
namespace {

// Drives the HTTP client once per frame, never blocking it.
class HttpPump : public engine::FrameSystem {
  public:
    explicit HttpPump(platform::HttpClient& client) : client_(client) {}
    void beforeUpdate(engine::Engine&) override { client_.poll(); }

  private:
    platform::HttpClient& client_;
};

// Window minimised or restored: tell the device's listeners (adverts, timers).
class LifecycleRelay : public engine::FrameSystem {
  public:
    explicit LifecycleRelay(platform::Device& device) : device_(device) {}
    void onEvents(engine::Engine&, std::span<const engine::InputEvent> events) override {
        for (const auto& e : events) {
            if (e.type == engine::InputEventType::Paused) device_.notifyPaused();
            if (e.type == engine::InputEventType::Resumed) device_.notifyResumed();
        }
    }

  private:
    platform::Device& device_;
};

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::optional<std::string> readText(const std::string& path) {
    auto bytes = platform::readFile(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

int runGame(const Options& options) {
    // Package resources beside the binary, unless the environment names them.
    if (const char* env = std::getenv("HO_RESOURCES"); env && *env) {
        platform::setResourcesRoot(env);
    } else {
        platform::setResourcesRoot(platform::executableFolder() + "resources");
    }

    std::string storage =
        options.dataDir.empty() ? platform::systemStorageFolder() : withSlash(options.dataDir);
    if (storage.empty() || !platform::createFolder(storage)) {
        platform::log("cannot use the private storage folder: " + storage);
        return 1;
    }
    platform::setStorageRoot(storage);
    std::string logFile =
        options.logFile.empty() ? platform::storagePath("log.txt") : options.logFile;
    if (!platform::setLogFile(logFile)) platform::log("cannot write the log file: " + logFile);

    if (!options.settingsFile.empty() && !platform::exists(options.settingsFile)) {
        platform::log("settings file not found: " + options.settingsFile);
        return 2;
    }
    platform::setCurrentSettings(platform::Settings::load(
        platform::resourcesRoot() + "/settings.json", options.settingsFile));
    const platform::Settings& settings = platform::currentSettings();

    std::vector<ScriptStep> steps;
    if (!options.scriptFile.empty()) {
        auto text = readText(options.scriptFile);
        if (!text) {
            platform::log("script not found: " + options.scriptFile);
            return 2;
        }
        ScriptParse parsed = parseScript(*text);
        if (!parsed.steps) {
            platform::log("script " + options.scriptFile + ": " + parsed.error);
            return 2;
        }
        steps = std::move(*parsed.steps);
    }

    std::unique_ptr<platform::KeyValueStore> store =
        platform::openSqliteStore(platform::storagePath("store.sqlite"));
    if (store) platform::setDefaultStore(store.get());

    platform::LinuxDeviceOptions deviceOptions;
    deviceOptions.storageFolder = storage;
    deviceOptions.wifi = platform::parseWifiSetting(settings.wifiOverride);
    platform::LinuxDevice device(deviceOptions);
    platform::setDefaultDevice(&device);
    std::unique_ptr<platform::HttpClient> http = platform::makeCurlHttpClient();
    platform::setDefaultHttpClient(http.get());

    std::unique_ptr<engine::Backend> backend;
    if (options.headless) {
        backend = std::make_unique<engine::HeadlessBackend>();
    } else {
        auto window = engine::sdl::SdlBackend::create();
        if (!window) {
            platform::log("cannot open the game window (no display?); try --headless");
            return 1;
        }
        bool screenshots = !options.screenshot.empty();
        for (const auto& s : steps) screenshots |= s.kind == ScriptStep::Kind::Screenshot;
        window->gl().setKeepFrames(screenshots);
        backend = std::move(window);
    }

    copyShippedLevels();
    if (options.level > 0) game::Level_Manager::setIndex(options.level);
    engine::Text::setDefaultLanguage(game::localization().currentLanguageCode());

    // Sounds are package resources: "sounds/find_sound" and the like.
    engine::AudioClip::setLoader(
        [](const std::string& name) { return platform::readResource(name); });

    int status = 0;
    {
        AutomationBackend automation(*backend);
        engine::Engine engine(automation);
        engine.addSystem(std::make_unique<HttpPump>(*http));
        engine.addSystem(std::make_unique<LifecycleRelay>(device));
        installEngineSystems(engine);
        ScriptRunner* script = nullptr;
        if (!steps.empty()) {
            script = &engine.addSystem(
                std::make_unique<ScriptRunner>(std::move(steps), automation, screenCentreOf));
        }
        game::Level_Manager::setEngine(&engine);
        if (options.autoplay) {
            engine.addSystem(std::make_unique<Autoplay>(automation, options.autoplayMisses));
        }
        registerScenes(engine);
        game::connectAdNetwork(engine, settings.adServerUrl);
        game::installAdHooks();
        // The adverts live from the first frame on, whichever scene opens first.
        game::addAdObjects(engine);
        const std::string first = options.scene.empty() ? firstSceneName() : options.scene;
        if (!engine.hasScene(first)) {
            platform::log("scene not found: " + first);
            status = 2;
        } else {
            platform::log("RUN " + first);
            engine.loadScene(first);
            double start = engine.unscaledTime();
            long frames = 0;
            while (!engine.quitRequested()) {
                engine.runFrame();
                ++frames;
                if (options.frames >= 0 && frames >= options.frames) break;
                if (options.seconds >= 0 && engine.unscaledTime() - start >= options.seconds) break;
            }
            if (!options.screenshot.empty() && !saveScreenshot(engine, options.screenshot)) {
                status = 1;
            }
            if (script && script->failed()) status = 1;
        }
        game::disconnectAdNetwork();
    }
    game::Level_Manager::setEngine(nullptr);
    // Cached clips belong to the backend's audio device: let go of them first.
    engine::AudioClip::clearCache();
    backend.reset();
    platform::setDefaultHttpClient(nullptr);
    platform::setDefaultDevice(nullptr);
    platform::setDefaultStore(nullptr);
    platform::log("exit " + std::to_string(status));
    platform::setLogFile("");
    return status;
}

}  // namespace app
