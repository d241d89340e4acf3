/*
 * Stores scene builders by name and holds at most one load request, which takePending hands out
 * once, changing the current scene's name only then.
 */
#include "engine/core/SceneRegistry.h"

#include "platform/log/Log.h"

namespace engine {

void SceneRegistry::registerScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool SceneRegistry::hasScene(const std::string& name) const {
    return scenes_.count(name) != 0;
}

void SceneRegistry::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        platform::log("scene not found: " + name);
        return;
    }
    // A second request before the hand-over replaces the first.
    pendingScene_ = name;
    scenePending_ = true;
}

std::optional<SceneBuilder> SceneRegistry::takePending() {
    if (!scenePending_) return std::nullopt;
    scenePending_ = false;
    sceneName_ = pendingScene_;
    return scenes_[sceneName_];
}

}  // namespace engine
