#include "app/EngineSetup.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace app {

void installEngineSystems(engine::Engine& engine) { engine::installRenderSystems(engine); }

std::optional<std::pair<float, float>> screenCentreOf(engine::Object& object) {
    (void)object;
    return std::nullopt;
}

}  // namespace app
