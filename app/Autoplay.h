#pragma once
// The game playing itself, for QA: in the level scene, once the title is over,
// it taps the centre of the tap area of one asked-for item every 0.8 s of game
// time, through the same input path as a player's taps. With misses > 0 it
// first taps that many times on empty picture (away from every item).
#include "app/Automation.h"
#include "engine/core/Engine.h"

namespace app {

class Autoplay : public engine::FrameSystem {
  public:
    static constexpr double kInterval = 0.8;

    Autoplay(AutomationBackend& backend, int misses) : backend_(backend), misses_(misses) {}

    void afterFrame(engine::Engine& engine) override;

    int tapsOnItems() const { return finds_; }
    int tapsOnEmptyPicture() const { return missed_; }

  private:
    bool tapEmptyPicture(engine::Engine& engine);
    bool tapAskedItem(engine::Engine& engine);

    AutomationBackend& backend_;
    int misses_;
    int missed_ = 0;
    int finds_ = 0;
    double next_ = -1;
};

}  // namespace app
