#pragma once
// The archives of levels 1 to 3 ship as package resources ("levels\1" ...) so
// that the game is playable before anything is downloaded. The first start
// copies them into private storage, where every level archive lives; the start
// menu does it one level a frame, a level opened directly from the command line
// all at once before its scene. An archive already present is never
// overwritten. The marker "firstTimeUnpackStartLevels" is stored only once all
// three are present, so a copy that failed (a full disk, a missing resource)
// is tried again at the next start.
namespace game {

inline constexpr int kShippedLevels = 3;

// True when the first-run copy still has to run (the marker is not stored).
bool shippedLevelsPending();

// Copies the package archive of `level` (1 to kShippedLevels) into private
// storage unless its archive is present; creates the levels folder when it is
// missing. A failure is logged as "Exception in unpackStartLevels(): " and a
// reason. True when the archive is present afterwards.
bool unpackShippedLevel(int level);

// Stores the marker when every shipped level's archive is present; true then.
bool finishShippedLevels();

// The whole copy at once, as the start menu's routine does it over frames;
// nothing when the marker is stored. True when the marker is stored afterwards.
bool unpackShippedLevels();

}  // namespace game
