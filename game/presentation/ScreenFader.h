#pragma once
// A full-screen black overlay drawn in front of everything through the
// immediate-mode overlay. Its opacity (fadeBalance) moves between clear (0)
// and black (1) at one unit a second; a caller starts a fade to black by
// writing In into fadeState and loads the next scene one second later. Every
// scene carries one, starting black in the state Out, so it clears in a second.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>

namespace game {

enum class FadeState {
    In = 0,      // moving towards black
    Out = 1,     // moving towards clear
    Stop = 2,    // holding
    InEnd = 3,   // black reached
    OutEnd = 4,  // clear reached
};

class ScreenFader : public engine::Component {
  public:
    // The overlay's alpha: 0 or less is clear, 1 or more is black. It may pass
    // a bound for one frame (a long frame); the next frame pulls it back.
    float fadeBalance = 0;
    FadeState fadeState = FadeState::Out;

    // The colour drawn this frame; its alpha is the balance of the frame
    // before, so the overlay lags the balance by one frame.
    const engine::Color& color() const { return fadeColor; }
    engine::Texture* texture() const { return colorTexture.get(); }

    // Depth of the overlay: in front of every other overlay draw.
    static constexpr int kDepth = -2;

  protected:
    void onCreate() override;
    void onUpdate() override;
    void onGUI(engine::Gui& gui) override;

  private:
    std::shared_ptr<engine::Texture> colorTexture;
    engine::Color fadeColor{0, 0, 0, 1};
    float fadeSpeed = 1.0f;
    // Let the balance run on past full black / full clear; none in this game.
    float fromInDelay = 0;
    float fromOutDelay = 0;
};

}  // namespace game
