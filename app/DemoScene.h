#pragma once
namespace engine {
class Engine;
}

namespace app {

// "demo": a small scene that shows what the engine draws (world sprites with
// a shine band, particles, UI images with a circle erase, texts in every
// script, a button). scripts/play opens it until the game's scenes exist; the
// window tests probe its pixels.
void buildDemoScene(engine::Engine& engine);

}  // namespace app
