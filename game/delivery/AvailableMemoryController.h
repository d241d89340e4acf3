#pragma once
// The storage indicator of the settings panel: shows the free space of private
// storage as a percentage in `txt`, and while less than MEMORY_LIMIT MiB is
// free turns it red and flashes it together with the warning `txt_impossible`
// (alpha rising from 0 to 1 and back every 2 seconds of game time).
//
// It works only while its element is shown: the measurement runs every 10
// seconds from the moment the component is enabled, and both routines stop
// when it is disabled or its object is hidden. Shown again while storage is no
// longer low, `txt` is white and the warning hidden; still low, the flashing
// starts again.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class AvailableMemoryController : public engine::Component {
  public:
    // Storage limit in MiB, shared with the downloader: below it the warning
    // flashes; at or below it no archive is fetched.
    static constexpr std::int64_t MEMORY_LIMIT = 50;

    // Scene data: the percentage text and the warning text (on an object of
    // its own that is shown only while storage is low).
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Text> txt_impossible;

    int percent() const { return valuePercent; }
    std::int64_t freeMb() const { return valueMb; }
    bool warning() const { return statusStarted; }

  protected:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

  private:
    engine::Routine checker();
    engine::Routine freeSpaceStatusText();
    void setWarningShown(bool shown);

    int valuePercent = 0;
    std::int64_t valueMb = 0;
    bool statusStarted = false;
    bool checkerStarted = false;
};

}  // namespace game
