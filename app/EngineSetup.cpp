/*
 * Installs the UI and render systems and works out where an object lies on the framebuffer, from
 * its rect if it has one, else through the main camera.
 */
#include "app/EngineSetup.h"

#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace app {

void installEngineSystems(engine::Engine& engine) {
    engine::installUi(engine);
    engine::installRenderSystems(engine);
}

std::optional<std::pair<float, float>> screenCentreOf(engine::Object& object) {
    if (object.transform().hasRect()) {
        auto p = engine::framebufferCentreOf(object);
        if (!p) return std::nullopt;
        return std::make_pair(p->x, p->y);
    }
    engine::Camera* camera = engine::Camera::main(object.engine());
    // With no main camera a world object has no screen position, and a script tap on it fails.
    if (!camera) return std::nullopt;
    const engine::Engine& e = object.engine();
    engine::Vec2 p = camera->worldToScreenPoint(object.transform().worldPosition(), e.screenWidth(),
                                                e.screenHeight());
    return std::make_pair(p.x, p.y);
}

}  // namespace app
