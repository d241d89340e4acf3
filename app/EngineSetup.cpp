#include "app/EngineSetup.h"

#include "engine/core/Engine.h"

namespace app {

void installEngineSystems(engine::Engine& engine) { (void)engine; }

std::optional<std::pair<float, float>> screenCentreOf(engine::Object& object) {
    (void)object;
    return std::nullopt;
}

}  // namespace app
