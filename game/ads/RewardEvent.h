#pragma once
// The reward event of the advert coordinator: listeners without arguments,
// shared by the coordinator and both fallback adapters so that one listener
// serves all three networks.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace game {

class RewardEvent {
  public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Calls every listener registered now (a listener may change the list).
    void Invoke() {
        const std::vector<std::function<void()>> now = listeners_;
        for (const auto& l : now) {
            if (l) l();
        }
    }
    // What a network does when a rewarded video earns its reward: calls the
    // listeners, then removes them all, so a listener fires at most once.
    void InvokeAndRemoveAll() {
        Invoke();
        RemoveAllListeners();
    }
    std::size_t listenerCount() const { return listeners_.size(); }

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace game
