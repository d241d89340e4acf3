#pragma once
// Connects the menus to the downloader and the connectivity checker: the
// settings panel stops, runs and restarts them through these hooks, and the
// start menu reads the connectivity verdict.
namespace game {

// Sets the delivery hooks of menuServices(); the app calls it once, before
// the first scene (tests of the menus install hooks of their own).
void installDeliveryMenuHooks();

}  // namespace game
