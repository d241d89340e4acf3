#include "engine/core/Engine.h"

#include "engine/core/Guarded.h"

namespace engine {

Engine::Engine(Backend& backend)
    : backend_(&backend),
      clock_(std::make_unique<GameClock>(backend)),
      scenes_(std::make_unique<SceneRegistry>()),
      mainThread_(std::make_unique<MainThreadQueue>()),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      lifecycle_(std::make_unique<Lifecycle>(*routines_)),
      tree_(std::make_unique<ObjectTree>(*this, *lifecycle_, *routines_)),
      loop_(std::make_unique<FrameLoop>(*this)) {}

Engine::~Engine() {
    // Routines first (their frames may refer to components), then every
    // object with its disabled and destroyed steps, then the systems.
    routines_->stopAll();
    tree_->freeAll();
    routines_->stopAll();  // any started by the destroyed steps
    systems_.clear();
}

Object* Engine::instantiate(const Template& tmpl, Object* parent) {
    tree_->beginBuild();
    Object* root = createObject(tmpl.name + "(Clone)", parent);
    if (tmpl.build) detail::guarded("the builder", tmpl.name, [&] { tmpl.build(*root); });
    tree_->endBuild();
    return root;
}

}  // namespace engine
