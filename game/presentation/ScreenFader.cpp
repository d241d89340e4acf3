/*
 * Draws a black overlay over the scene whose opacity follows fadeBalance. Other code steers it by
 * setting fadeState: In moves towards black, Out towards clear, and Stop freezes it. onUpdate
 * copies the balance into the colour's alpha and then advances it for the next frame, and onGUI
 * draws the result.
 */
#include "game/presentation/ScreenFader.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace game {

void ScreenFader::onCreate() {
    colorTexture = engine::Texture::solid({0, 0, 0, 1});
    // The scene opens fully black.
    fadeBalance = 1 + fromInDelay;
}

void ScreenFader::onUpdate() {
    // The overlay shows what the previous frame left.
    fadeColor.a = fadeBalance;
    // Fully black, it hides everything drawn beneath it this frame.
    if (fadeColor.a >= 1 && colorTexture) {
        if (auto* render = engine().system<engine::RenderSystem>())
            render->coverScreen(engine(), *this);
    }

    // The balance may run past 1 and below 0, and that extra range acts as a hold. With a
    // fromInDelay of 0.5 and a fadeSpeed of 1, fading out from the top stays fully black for half
    // a second.
    const float top = 1 + fromInDelay;
    // The comparison is strict, so a balance resting exactly at the top does not force InEnd, and
    // a state of Out set there can start to lower it.
    if (fadeBalance > top) {
        fadeState = FadeState::InEnd;
        fadeBalance = top;
    }
    const float bottom = -fromOutDelay;
    if (fadeBalance < bottom) {
        fadeState = FadeState::OutEnd;
        fadeBalance = bottom;
        return;
    }

    const float step = static_cast<float>(engine().clock().deltaTime()) * fadeSpeed;
    switch (fadeState) {
        case FadeState::In:
            fadeBalance += step;
            break;
        case FadeState::Out:
            fadeBalance -= step;
            break;
        case FadeState::Stop:
            break;
        case FadeState::InEnd:
            fadeBalance = top;
            break;
        case FadeState::OutEnd:
            fadeBalance = bottom;
            break;
    }
}

void ScreenFader::onGUI(engine::Gui& gui) {
    if (!colorTexture) return;
    engine::gui::drawTexture(engine(), gui, *colorTexture, fadeColor, kDepth);
}

}  // namespace game
