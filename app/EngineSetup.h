#pragma once
// The engine's standard systems (input, tap routing, the render pass) and how
// automation finds an object on the screen.
#include <optional>
#include <utility>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace app {

void installEngineSystems(engine::Engine& engine);

// Framebuffer pixels (origin top-left) of the centre of an object: a UI
// element's rectangle, or a world object seen by the camera.
std::optional<std::pair<float, float>> screenCentreOf(engine::Object& object);

}  // namespace app
