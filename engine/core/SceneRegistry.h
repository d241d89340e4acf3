#pragma once
// The scenes one engine can build, by name, and the load asked for. The frame
// loop applies a load (see docs/engine.md, "Scenes").
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Engine;
using SceneBuilder = std::function<void(Engine&)>;

class SceneRegistry {
  public:
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    // Takes effect at the end of the current frame (asked for between frames:
    // at the start of the next one). An unknown name logs
    // "scene not found: <name>" and keeps the current scene.
    void loadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    // The load asked for, once: its name becomes the scene's name and its
    // builder is returned (a copy, so a builder may register scenes).
    std::optional<SceneBuilder> takePending();

  private:
    std::map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    bool scenePending_ = false;
};

}  // namespace engine
