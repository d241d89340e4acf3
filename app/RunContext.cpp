#include "app/RunContext.h"

#include "engine/ui/Graphic.h"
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
    : previousLanguage_(engine::Text::defaultLanguage()) {
    game_.sceneEngine = &engine;
    engine::AudioClip::setLoader(std::move(options.clips));
    if (!options.language.empty()) engine::Text::setDefaultLanguage(options.language);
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
    engine::AudioClip::clearCache();
    engine::AudioClip::setLoader({});
    engine::Text::setDefaultLanguage(previousLanguage_);
}

}  // namespace app
