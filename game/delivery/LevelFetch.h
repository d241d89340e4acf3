#pragma once
// The scene "level_fetch": a level opened directly (the command line's
// --level N) whose archive is not in private storage is fetched from the level
// server first, under the text "Loading levels…", and checked and written as
// the downloader does it; then the scene "level" opens. When the archive cannot
// be had, one log line says why ("level 7 cannot be opened: ..."), and the run
// either ends (quitOnFailure: headless and scripted runs, which then exit with
// a failure) or opens "level" all the same, which shows its message and the way
// back to the level selection.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace game {

class LevelFetch : public engine::Component {
  public:
    // End the run instead of opening the level when the fetch fails.
    static bool quitOnFailure;
    // Why the last fetch failed; empty when it succeeded or none ran.
    static const std::string& failure() { return failure_; }

  protected:
    void onStart() override;

  private:
    engine::Routine fetch(int level);
    void fail(int level, const std::string& why);

    static std::string failure_;
};

// The scene: the level's index is Level_Manager's current one.
void buildLevelFetchScene(engine::Engine& engine);

}  // namespace game
