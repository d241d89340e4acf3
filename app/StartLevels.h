#pragma once
namespace app {

// Copies the levels that ship inside the game (package resources "levels\1"
// to "levels\3") into private storage where they are missing, so the first
// levels can be played before anything is downloaded. Returns how many were
// copied.
int copyShippedLevels();

}  // namespace app
