#pragma once
// Work handed to the main thread: post is safe from any thread; the frame
// loop runs what was posted at the start of the next frame, in order.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    void post(std::function<void()> work);  // empty work is ignored
    // Runs what was posted so far; work posted meanwhile waits a frame.
    void runPosted();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace engine
