/*
 * Builds an object carrying a canvas and its scaler from the given options; the reference
 * resolution is fixed here, so callers choose draw order and blend but not layout size.
 */
#include "game/ui/Canvas.h"

#include "engine/ui/Layout.h"

namespace game::ui {

engine::Object* canvas(engine::Engine& e, const std::string& name, CanvasOptions options) {
    engine::Object* o = e.createObject(name);
    o->transform().rect();
    auto* c = o->addComponent<engine::Canvas>();
    c->sortOrder = options.sortOrder;
    c->topLayer = options.topLayer;
    auto* scaler = o->addComponent<engine::CanvasScaler>();
    scaler->referenceResolution = kReferenceSize;
    scaler->matchWidthOrHeight = options.matchWidthOrHeight;
    return o;
}

}  // namespace game::ui
