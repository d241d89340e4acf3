#pragma once
// Reads and decodes the preview pictures of the level selection, and the
// level-name terms of their descriptions, as background jobs in level order,
// ahead of the build that shows one cell a frame: the frame that builds a cell
// only turns the decoded picture into a sprite. Results come back between
// frames; what is still out when the prefetch is destroyed (the scene is left)
// is dropped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "platform/image/Image.h"
#include "platform/workers/JobQueue.h"

namespace game {

class PreviewPrefetch {
  public:
    // Decodes the previews of the levels marked in `wanted` (slot i - 1 for
    // level i) whose archives are present; results reach `engine`'s main loop.
    PreviewPrefetch(engine::Engine& engine, std::vector<bool> wanted);

    // The preview of level i as Level_Manager::getSpriteFromResources makes
    // it: the decoded one when it is back, else read here and now; null when
    // the level was not wanted or has no readable preview.
    std::shared_ptr<engine::Sprite> take(int level);
    // The level-name term of level i's description, once take(i) has
    // returned; empty when unreadable or not back in time (the name is then
    // read from the archive as without a prefetch).
    const std::string& nameTerm(int level) const;

  private:
    struct Preview {
        std::optional<platform::Image> image;
        std::string term;
    };
    enum class Slot { Waiting, Back, Taken };
    // On a queue thread: the preview and name term of one level's archive.
    static Preview readPreview(int level, const std::string& archive, const std::string& password);

    std::vector<bool> wanted_;
    std::vector<Slot> slots_;
    std::vector<Preview> previews_;
    std::vector<std::string> terms_;
    platform::JobOwner jobs_;  // last: results stop before the slots go
};

}  // namespace game
