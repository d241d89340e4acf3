#pragma once
// Turns the renders of one level (tools/scenes/render_level.py) into its level
// folder: bg2.jpg, f-k.jpg, p-k.png, preview.png and data.json as the archive
// holds them, and beside them the files the validator reads (scene.json, m-k.png).
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace content {

// The renders of a level, all the same size (any size of the picture's 16:9; they
// are scaled to the picture size first).
struct Renders {
    platform::Image with, without;  // EEVEE, with and without the asked items
    platform::Image ids;            // Workbench: every object, asked items in their ID colour
    platform::Image silhouettes;    // Workbench: the asked items alone, in their ID colour
    platform::Image panel;          // EEVEE: the asked items alone on transparency
};

// The ID colour of item k (0-based) decoded from a Workbench pixel; -1 for none.
int idOf(const std::uint8_t* rgba);

// Values of an item's mask file m-k.png, per pixel of its rectangle.
inline constexpr std::uint8_t kMaskBody = 255;    // the item, visible
inline constexpr std::uint8_t kMaskHidden = 128;  // the item, behind something
inline constexpr std::uint8_t kMaskChanged = 64;  // the item's shadow, reflection, light

// Pixels whose colour differs by more than this (0..255, any channel) between the
// renders with and without the items belong to what the items change.
inline constexpr int kChangedThreshold = 12;

struct AssembleResult {
    int items = 0;                   // items in the level folder
    std::vector<std::string> notes;  // why items were left out
    bool ok = false;
};

// Reads workDir/{with,without,ids,sil,panel}.png and scene.json and writes outDir.
AssembleResult assembleLevel(const std::string& workDir, const std::string& outDir, int level);

}  // namespace content
