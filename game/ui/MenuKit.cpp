/*
 * Assembles menu elements by layering: pictures come from the shared cache, plain elements, images
 * and texts from the scene kit, and the larger pieces here combine them. The caption and icon
 * buttons make an element, turn it into a button, then add the caption as a child. The builders
 * return the object or component they made so that the caller can go on adjusting it. Nothing is
 * stored here; the cache behind sprite, faces and preload is the only shared state.
 */
#include "game/ui/MenuKit.h"

#include <algorithm>

#include "engine/ui/Layout.h"
#include "game/ui/UiPictures.h"

namespace game::menukit {

std::shared_ptr<engine::Sprite> sprite(const std::string& name) {
    return ui::uiPictures().sprite(name);
}

Faces faces(const std::string& normal, const std::string& pressed) {
    Faces f;
    f.normal = sprite(normal);
    f.hover = ui::uiPictures().hover(normal);
    f.pressed = sprite(pressed);
    // Without a pressed picture the button keeps its normal face when pressed. A missing normal
    // picture has no such substitute and stays null.
    if (!f.pressed) f.pressed = f.normal;
    return f;
}

Preloaded preload(const std::vector<std::string>& names,
                  const std::vector<std::string>& faceNames) {
    return ui::uiPictures().preload(names, faceNames);
}

engine::Object* stretched(engine::Object& parent, const std::string& name) {
    engine::Object* o = parent.addChild(name);
    engine::stretchToParent(*o);
    return o;
}

engine::Text* termText(engine::Object& o, const std::string& term, int size, engine::Color color,
                       int minSize) {
    engine::Text* t = kit::termText(o, term, size, color);
    // Replaces the minimum of 12 that kit::termText sets. The smaller value wins so the minimum
    // cannot exceed the maximum: size 10 with minSize 12 gives 10.
    t->minSize = std::min(minSize, size);
    return t;
}

engine::Text* shadowedTerm(engine::Object& parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, const std::string& term, int textSize,
                           engine::Color color) {
    // Both copies sit under one holder, so moving or hiding the holder affects them together. Each
    // has its own binding to the term, so both follow the language.
    engine::Object* holder = element(parent, name, position, size);
    termText(*element(*holder, "shadow", {2, -3}, size), term, textSize, {0.1f, 0.05f, 0.0f, 0.6f});
    return termText(*element(*holder, "text", {0, 0}, size), term, textSize, color);
}

engine::Button* button(engine::Object& o, const Faces& f) {
    // The image must exist first, since the button swaps sprites on it as its target. It also
    // catches taps, which the button needs to be hit.
    auto* face = image(o, f.normal, kWhite, true);
    auto* b = o.addComponent<engine::Button>();
    b->targetGraphic = engine::Ref<engine::Graphic>(face);
    b->transition = engine::Selectable::Transition::SpriteSwap;
    b->normalSprite = f.normal;
    b->highlightedSprite = f.hover;
    b->pressedSprite = f.pressed;
    // Selected and disabled look like normal, so a caller that disables the button and wants it to
    // look different must change that itself.
    b->selectedSprite = f.normal;
    b->disabledSprite = f.normal;
    return b;
}

engine::Button* captionButton(engine::Object& parent, const std::string& name,
                              engine::Vec2 position, engine::Vec2 size, const Faces& f,
                              const std::string& term) {
    engine::Object* o = element(parent, name, position, size);
    auto* b = button(*o, f);
    // Text takes 42 % of the button's height, capped at 34 and cut to a whole number: a height of
    // 60 gives 25, a height of 100 gives 34.
    const int textSize = int(std::min(34.0f, size.y * 0.42f));
    termText(*element(*o, "text", {0, size.y * 0.03f}, {size.x * 0.84f, size.y * 0.62f}), term,
             textSize, kWhite);
    return b;
}

engine::Button* iconButton(engine::Object& parent, const std::string& name, engine::Vec2 position,
                           float size, const Faces& f, const std::string& captionTerm) {
    engine::Object* o = element(parent, name, position, {size, size});
    auto* b = button(*o, f);
    if (!captionTerm.empty()) {
        // Up to two lines hanging from just under the icon, so a long caption
        // wraps instead of shrinking out of reach of the eye.
        constexpr float kLine = 24, kLines = 2;
        // The position is the centre of the caption box. For an icon of 100 it is -50 - 1 - 24 =
        // -75, so the 48 high box starts at -51, one unit below the icon's edge.
        shadowedTerm(*o, "caption", {0, -size / 2 - 1 - kLine * kLines / 2},
                     {size + 72, kLine * kLines}, captionTerm, 20, kGold);
        // The last child is the holder shadowedTerm has just added, so nothing may be added to o
        // in between. Shadow and text are both aligned to the top, or they would drift apart when
        // the caption has one line.
        for (auto* t : o->child(o->childCount() - 1)->components().allInChildren<engine::Text>()) {
            t->verticalAlign = engine::VerticalAlign::Top;
        }
    }
    return b;
}

void pinToCorner(engine::Object& o, engine::Vec2 corner, engine::Vec2 inset) {
    auto& r = o.transform().rect();
    r.anchorMin = r.anchorMax = corner;
    r.pivot = {0.5f, 0.5f};
    // The inset is turned inwards on each axis: corner (1, 1) with inset (60, 50) gives (-60,
    // -50), and corner (0, 1) gives (60, -50).
    r.anchoredPosition = {corner.x > 0.5f ? -inset.x : inset.x,
                          corner.y > 0.5f ? -inset.y : inset.y};
}

engine::Object* panel(engine::Object& parent, const std::string& name, engine::Vec2 position,
                      engine::Vec2 size, const std::string& title) {
    engine::Object* o = element(parent, name, position, size);
    image(*o, sprite("panel_dialog"), kWhite, true);  // catches taps: nothing beneath reacts
    if (!title.empty()) {
        constexpr float kRibbonWidth = 440;
        // Centred 4 units above the panel's top edge, so the ribbon straddles the frame and takes
        // no layout room from the content.
        engine::Object* ribbon = element(*o, "ribbon", {0, size.y / 2 + 4}, {kRibbonWidth, 121});
        image(*ribbon, sprite("banner_win"));
        shadowedTerm(*ribbon, "title", {0, 14}, {kit::ribbonTitleWidth(kRibbonWidth), 50}, title,
                     32, kWhite);
    }
    return o;
}

void popupStates(engine::Animator& anim, engine::Object* box, std::function<void()> closed) {
    anim.addState("Open", {engine::AnimEffect::fade(nullptr, 0.0f, 1, 0.25f),
                           engine::AnimEffect::scale(box, engine::Vec3{0.8f, 0.8f, 1}, {1, 1, 1},
                                                     0.3f, engine::Ease::OutBack)});
    // The delay before closed runs equals the fade's 0.2 length; change both together, or the
    // popup is closed while still visible or lingers after it has faded.
    anim.addState("Closing", {engine::AnimEffect::fade(nullptr, std::nullopt, 0, 0.2f),
                              engine::AnimEffect::invoke(std::move(closed), 0.2f)});
}

}  // namespace game::menukit
