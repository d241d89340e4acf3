#pragma once
// The object tree of one engine: the hidden root above the top-level objects,
// creation and lookups, the cached list of components, builds that hold back
// the created steps, and the deferred destroys applied at the end of a frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Lifecycle;
class RoutineScheduler;

class ObjectTree {
  public:
    ObjectTree(Engine& engine, Lifecycle& lifecycle, RoutineScheduler& routines);

    // A new active object, top level when parent is nullptr.
    Object* create(std::string name, Object* parent);
    // Deferred to the end of the frame; the subtree goes too and its routines
    // stop at once. Null is ignored; destroying twice is harmless.
    void destroy(Object* object);
    void destroy(Component* component);
    // The first active, not destroyed object with this name in hierarchy
    // order; a name with '/' is a path from a top-level object ("a/b").
    Object* find(std::string_view nameOrPath) const;

    // Groups object creation like a scene build: components added between
    // beginBuild and the matching endBuild run created/enabled at endBuild.
    void beginBuild();
    void endBuild();

    int rootCount() const;
    Object* root(int index) const;  // top-level objects in hierarchy (drawing) order
    // The hidden parent of the top-level objects.
    Object& hiddenRoot() const { return *root_; }
    // Changes whenever an object or component is added, moved, reordered or
    // removed; caches of the tree can compare it.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void touch() { ++hierarchyVersion_; }
    // Every component of the tree in hierarchy order (destroyed ones excluded),
    // cached between changes.
    const std::vector<Component*>& allComponents();
    // True when a live component other than self satisfies isT.
    bool anotherInstance(const Component& self, bool (*isT)(const Component*)) const;

    // A component was added to an object of the tree.
    void attached(Component& c);
    // Frees what was destroyed, until nothing more is.
    void applyDestroys();
    // For a scene load: persistent objects inside objects that go are lifted
    // to the top level, every other object is destroyed and freed.
    void clearForScene();
    // For the engine's end: every object with its disabled and destroyed steps.
    void freeAll();

  private:
    void markDestroyed(Object& o);
    void freeObject(Object& o);
    void freeComponent(Component& c);

    Lifecycle* lifecycle_;
    RoutineScheduler* routines_;
    std::unique_ptr<Object> root_;
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t componentsCachedAt_ = ~std::uint64_t(0);
    std::vector<Component*> componentsCache_;

    int buildDepth_ = 0;
    std::vector<Ref<Component>> built_;  // added during the open build
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
};

}  // namespace engine
