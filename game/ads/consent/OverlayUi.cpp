/*
 * Supplies the building blocks of full-screen layers: a root canvas that keeps its own fit, texts,
 * placed elements and tappable pictures. topLayer creates the root and fits it before handing it
 * over, while the other helpers work on an object the caller already has. The fit takes the screen
 * size from the engine and writes nothing but the scaler's blend factor.
 */
#include "game/ads/consent/OverlayUi.h"

#include "game/services/LocalizedText.h"
#include "game/ui/Canvas.h"
#include "game/ui/SceneKit.h"

namespace overlayui {

// Compares the two shapes by cross-multiplying, so nothing is divided. For 1280 x 720, a 1920 x
// 1080 screen gives 1382400 on both sides and so 0 (fit the width), while 2400 x 1080 gives
// 1728000 against 1382400 and so 1 (fit the height).
float FitWholeLayout::factorFor(engine::Vec2 reference, int screenWidth, int screenHeight) {
    if (reference.x <= 0 || reference.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 0;
    // Wider than the layout: the height is the tighter side.
    return double(screenWidth) * reference.y > double(screenHeight) * reference.x ? 1.0f : 0.0f;
}

void FitWholeLayout::fit() {
    auto* scaler = getComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const engine::Engine& e = engine();
    scaler->matchWidthOrHeight =
        factorFor(scaler->referenceResolution, e.screenWidth(), e.screenHeight());
}

engine::Object* topLayer(engine::Engine& engine, const std::string& name, int sortOrder) {
    engine::Object* root =
        game::ui::canvas(engine, name, {.sortOrder = sortOrder, .topLayer = true});
    root->addComponent<FitWholeLayout>()->fit();
    return root;
}

engine::Text* label(engine::Object& o, const std::string& text, int size, engine::Color color,
                    bool bold) {
    engine::Text* t = game::kit::text(o, text, size, color, bold);
    t->language = "en";
    return t;
}

engine::Text* termLabel(engine::Object& o, const std::string& term, int size, engine::Color color,
                        bool bold) {
    // Starts empty because the LocalizedText added next holds the term to show.
    engine::Text* t = game::kit::text(o, "", size, color, bold);
    o.addComponent<game::LocalizedText>()->term = term;
    return t;
}

void pin(engine::Object& o, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
    auto& r = o.transform().rect();
    // With both anchors on one point, sizeDelta is the element's full size instead of a difference
    // from its parent's.
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.anchoredPosition = offset;
    r.sizeDelta = size;
}

engine::Button* button(engine::Object& o, std::function<void()> onClick) {
    auto* b = o.addComponent<engine::Button>();
    if (auto* g = o.getComponent<engine::Image>()) {
        g->raycastTarget = true;
        b->targetGraphic = engine::Ref<engine::Graphic>(g);
    }
    b->onClick.add(std::move(onClick));
    return b;
}

}  // namespace overlayui
