#include "app/RunContext.h"

#include "game/ads/AdObjects.h"
#include "platform/ads/DevAdNetwork.h"
#include "platform/files/Files.h"

namespace app {

engine::AudioClip::Loader packageClips() {
    return [](const std::string& name) { return platform::readResource(name); };
}

RunOptions withoutSounds() {
    RunOptions options;
    options.clips = {};
    return options;
}

RunOptions withAdServer(std::string url) {
    RunOptions options;
    options.connectAds = true;
    options.adServerUrl = std::move(url);
    return options;
}

RunContext::RunContext(engine::Engine& engine, RunOptions options)
    : clips_(engine::ClipLibrary::install(engine)),
      language_(engine::TextLanguage::install(engine)) {
    game_.sceneEngine = &engine;
    clips_.setLoader(std::move(options.clips));
    if (!options.language.empty()) language_.set(std::move(options.language));
    if (options.connectAds) {
        adNetwork_ = std::make_unique<platform::ads::DevAdNetwork>();
        platform::ads::useAdNetwork(adNetwork_.get());
        game::connectAdNetwork(engine, options.adServerUrl);
    }
}

RunContext::~RunContext() {
    // The ad network's requests stop while the engine that takes their
    // results is still there.
    if (adNetwork_) {
        game::disconnectAdNetwork();
        platform::ads::useAdNetwork(nullptr);
        adNetwork_.reset();
    }
    // Cached clips belong to the backend's audio device, which may go next.
    clips_.clear();
    clips_.setLoader({});
    language_.reset();
}

}  // namespace app
