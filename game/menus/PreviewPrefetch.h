#pragma once
// Reads and decodes the preview pictures of the level selection, and the
// level-name terms of their descriptions, on a few threads of its own, in
// level order, ahead of the build that shows one cell a frame: the frame that
// builds a cell only turns the decoded picture into a sprite. The threads are joined when the
// prefetch is destroyed (the scene is left).
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Sprite.h"
#include "platform/image/Image.h"

namespace game {

class PreviewPrefetch {
  public:
    // Decodes the previews of the levels marked in `wanted` (slot i - 1 for
    // level i) whose archives are present.
    explicit PreviewPrefetch(std::vector<bool> wanted);
    ~PreviewPrefetch();
    PreviewPrefetch(const PreviewPrefetch&) = delete;
    PreviewPrefetch& operator=(const PreviewPrefetch&) = delete;

    // The preview of level i as Level_Manager::getSpriteFromResources makes
    // it, waiting for the thread when it has not got there yet; null when the
    // level was not wanted or has no readable preview.
    std::shared_ptr<engine::Sprite> take(int level);
    // The level-name term of level i's description (empty when unreadable),
    // once take(i) has returned.
    const std::string& nameTerm(int level) const;

  private:
    void run();

    std::vector<bool> wanted_;
    std::vector<std::optional<platform::Image>> images_;
    std::vector<std::string> terms_;
    std::vector<bool> ready_;
    std::mutex mutex_;
    std::condition_variable readyChanged_;
    std::size_t next_ = 0;  // the next level slot a thread takes
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace game
