#pragma once
// The desktop backend: an SDL2 window with an OpenGL ES 2 context, the GL
// renderer, SDL2_ttf text, SDL2_mixer audio and the SDL event pump.
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend_sdl/GlRenderer.h"
#include "engine/backend_sdl/SdlAudio.h"
#include "engine/backend_sdl/SdlEvents.h"
#include "engine/backend_sdl/SdlText.h"

struct SDL_Window;

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Hidden Objects";
    int width = 1280, height = 720;  // screen points; landscape
    bool resizable = true;
    bool vsync = true;
    bool audio = true;  // false: no device is opened (tools, render tests)
};

class SdlBackend : public Backend {
  public:
    // Opens the window; nullptr (and a log line) when there is no display or no
    // OpenGL ES 2. SDL_VIDEODRIVER is honoured when set.
    static std::unique_ptr<SdlBackend> create(const WindowOptions& options = {});
    ~SdlBackend() override;

    RenderBackend& renderer() override { return *renderer_; }
    TextRasterizer& text() override { return *text_; }
    AudioBackend& audio() override;
    void pollEvents(std::vector<InputEvent>& out) override;
    int screenWidth() const override { return drawableW_; }
    int screenHeight() const override { return drawableH_; }
    double present(int targetFps) override;
    bool headless() const override { return false; }

    GlRenderer& gl() { return *renderer_; }
    SDL_Window* window() { return window_; }

  private:
    SdlBackend() = default;
    void updateSizes();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<AudioBackend> mute_;  // stands in when audio is off or failed
    SdlEventTranslator events_;
    int drawableW_ = 0, drawableH_ = 0;
    std::uint64_t lastPresent_ = 0;
    std::uint64_t nextDeadline_ = 0;
};

}  // namespace engine::sdl
