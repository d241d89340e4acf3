#pragma once
// The pictures of the UI art kit ("ui/<name>.png", drawn at twice the layout
// size) as sprites. A picture in use has one sprite and one texture, however
// many elements show it, so the renderer draws them in one batch.
//
// Lifetime: the sprites belong to the elements that show them and go with
// them (with the scene for scene elements); the cache keeps only weak
// references to them and the names of pictures that are missing, for the
// run. A texture gives its pixels back once uploaded and decodes the file
// again if the renderer asks for them. Main thread only.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace game::ui {

using Preloaded = std::vector<std::shared_ptr<engine::Sprite>>;

class UiPictures {
  public:
    // The picture "name"; null when the resource is missing or broken, so the
    // element shows as a plain rectangle.
    std::shared_ptr<engine::Sprite> sprite(const std::string& name);
    // A lighter copy of the picture, for a button face under the mouse.
    std::shared_ptr<engine::Sprite> hover(const std::string& name);

    // Decodes the pictures (and the hover copies of `hovers`) not in use yet
    // on a few worker threads at once, so a scene's build does not decode them
    // one after another; sprite() and hover() then find them. Keep the result
    // alive while the scene is built.
    Preloaded preload(const std::vector<std::string>& names,
                      const std::vector<std::string>& hovers);

    // How many pictures are in use (each counted once however often shown).
    std::size_t inUse() const;

  private:
    std::shared_ptr<engine::Sprite> lookup(const std::string& name, bool hover);
    std::shared_ptr<engine::Sprite> live(const std::string& key);

    std::map<std::string, std::weak_ptr<engine::Sprite>> inUse_;  // "<name>_hover" for copies
    std::set<std::string> missing_;
};

// The run's picture cache, used by every UI kit function.
UiPictures& uiPictures();

}  // namespace game::ui
