#pragma once
// What full-screen layers drawn above everything (the top layer of the UI)
// add to the scene kit: the layer's canvas, labels and plain buttons.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace overlayui {

// Keeps the whole 1280 x 720 layout of a top layer on the screen at every
// window size: the canvas fits the width on screens up to 16:9 (4:3 shows
// room above and below) and the height on wider ones, checked again every
// frame, so a resized window or a full-screen switch never cuts a control
// off. The stored wide-screen factor of the scene canvases does not apply to
// these layers: whatever another part of the game sets on the scaler is put
// right before the next drawing.
class FitWholeLayout : public engine::Component {
  public:
    // The blend factor that shows all of `reference` on a screen of this size.
    static float factorFor(engine::Vec2 reference, int screenWidth, int screenHeight);
    // Sets it on the object's scaler now.
    void fit();

  protected:
    void onEnable() override { fit(); }
    void onUpdate() override { fit(); }
};

// A top-level object with a top layer canvas of the given order, a scaler
// for 1280 x 720 and FitWholeLayout.
engine::Object* topLayer(engine::Engine& engine, const std::string& name, int sortOrder);
// A text in English (the consent dialog is not translated).
engine::Text* label(engine::Object& o, const std::string& text, int size, engine::Color color,
                    bool bold = false);
// A text showing a term of the localization table in the game's language,
// looked up again each time the layer is shown.
engine::Text* termLabel(engine::Object& o, const std::string& term, int size, engine::Color color,
                        bool bold = false);
// Places an element at a corner or edge of its parent: `anchor` is the
// point of the parent (0,0 bottom left .. 1,1 top right) and of the element
// that meet, `offset` moves the element from there in reference units.
void pin(engine::Object& o, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);
// A button on the element's picture (which then catches taps), tinted when pressed.
engine::Button* button(engine::Object& o, std::function<void()> onClick);

}  // namespace overlayui
