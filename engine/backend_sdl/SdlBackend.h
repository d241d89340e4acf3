#pragma once
// The desktop backend: an SDL2 window with an OpenGL ES 2 context, the GL
// renderer, SDL2_ttf text, SDL2_mixer audio and the SDL event pump.
#include <memory>
#include <string>
#include <utility>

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
    bool fullscreen = false;  // the desktop's full screen (no mode change)
    bool vsync = true;
    bool audio = true;  // false: no device is opened (tools, render tests); true:
                        // it opens, off the main thread, after the first present()
};

class SdlBackend : public Backend {
  public:
    // Opens the window; nullptr (and a log line) when there is no display or no
    // OpenGL ES 2. SDL_VIDEODRIVER is honoured when set.
    static std::unique_ptr<SdlBackend> create(const WindowOptions& options = {});
    // Starts SDL's video subsystem, which create() needs (false, with a log
    // line, when it cannot). It may start helper processes (the desktop bus):
    // a program that starts threads of its own before its window opens calls
    // this first, as a process forked while another thread holds a lock of
    // the allocator can hang.
    static bool startVideo();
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

    // Full screen on the desktop's resolution, or back to the window. F11 and
    // Alt+Enter toggle it from the keyboard; either way a WindowResized event
    // follows once the size has changed.
    void setFullscreen(bool on);
    bool fullscreen() const;
    // The window's size in screen points (while in full screen, the screen's).
    std::pair<int, int> windowSize() const;

    // The smallest window the player can shrink it to, in screen points.
    static constexpr int kMinWidth = 640, kMinHeight = 360;

  private:
    SdlBackend() = default;
    void updateSizes();
    // Makes a full-screen window really cover its display (see WindowSystem.h).
    void checkFullScreen();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<AudioBackend> mute_;  // stands in when audio is off or failed
    SdlEventTranslator events_;
    int drawableW_ = 0, drawableH_ = 0;
    std::pair<int, int> windowed_{0, 0};  // the size before entering full screen
    std::uint64_t lastPresent_ = 0;
    std::uint64_t nextDeadline_ = 0;
};

}  // namespace engine::sdl
