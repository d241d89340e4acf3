#include "engine/backend_sdl/SdlBackend.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/backend_sdl/WindowSystem.h"
#include "platform/log/Log.h"

namespace engine::sdl {

namespace {

// Audio that plays nothing, for windows opened without a sound device.
class MuteAudio : public AudioBackend {
  public:
    ClipId loadClip(std::span<const std::uint8_t>) override { return 0; }
    void freeClip(ClipId) override {}
    double clipSeconds(ClipId) const override { return 0; }
    VoiceId play(ClipId, float, bool) override { return 0; }
    void setVolume(VoiceId, float) override {}
    void pause(VoiceId) override {}
    void resume(VoiceId) override {}
    void stop(VoiceId) override {}
    bool isPlaying(VoiceId) const override { return false; }
    // The flag is kept although nothing sounds, so allPaused() reports what was last asked for.
    void pauseAll(bool paused) override { allPaused_ = paused; }
    bool allPaused() const override { return allPaused_; }

  private:
    bool allPaused_ = false;
};

}  // namespace

bool SdlBackend::startVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        platform::log(std::string("window: cannot start video: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<SdlBackend> SdlBackend::create(const WindowOptions& options) {
    if (!startVideo()) return nullptr;
    std::unique_ptr<SdlBackend> b(new SdlBackend());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    SdlText::prepare();  // meanwhile
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!b->window_) {
        platform::log(std::string("window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    if (options.resizable) SDL_SetWindowMinimumSize(b->window_, kMinWidth, kMinHeight);
    b->windowed_ = {options.width, options.height};
    b->context_ = SDL_GL_CreateContext(b->window_);
    if (!b->context_) {
        platform::log(std::string("window: no OpenGL ES 2 context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(b->window_, static_cast<SDL_GLContext>(b->context_));
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        SDL_GL_SetSwapInterval(0);  // no vsync here: present() paces the frames alone

    b->renderer_ = std::make_unique<GlRenderer>();
    if (!b->renderer_->ok()) {
        platform::log("window: the OpenGL ES 2 renderer did not start");
        return nullptr;
    }
    b->text_ = std::make_unique<SdlText>();
    // The sound device opens once the first frame is on screen (present()).
    if (options.audio) {
        b->audio_ = std::make_unique<SdlAudio>(SdlAudio::Open::Later);
    } else {
        b->mute_ = std::make_unique<MuteAudio>();
    }
    if (options.fullscreen) b->checkFullScreen();
    b->updateSizes();
    platform::log(std::string("window: ") + SDL_GetCurrentVideoDriver() + ", " +
                  std::to_string(b->drawableW_) + "x" + std::to_string(b->drawableH_) + " pixels");
    return b;
}

SdlBackend::~SdlBackend() {
    renderer_.reset();  // its GL objects go while the context is still current
    text_.reset();
    audio_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem stays up: shutting it down unloads the GL driver,
    // whose caches then show up as leaks of an unknown library, and a later
    // window in the same process would load it all again.
}

// After a successful create() one of the two exists, so callers need no null check.
AudioBackend& SdlBackend::audio() {
    if (audio_) return *audio_;
    return *mute_;
}

void SdlBackend::updateSizes() {
    int ww = 0, wh = 0;
    // On a high-DPI screen a 1280x720 window can have a 2560x1440 drawable; the translator needs
    // both to scale mouse positions.
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    events_.setSizes(ww, wh, drawableW_, drawableH_);
}

void SdlBackend::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (on) windowed_ = windowSize();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        platform::log(std::string("window: cannot change full screen: ") + SDL_GetError());
        return;
    }
    // Not every window manager (or none at all) gives the old size back.
    if (!on && windowed_.first > 0) SDL_SetWindowSize(window_, windowed_.first, windowed_.second);
    if (on) checkFullScreen();
    updateSizes();
}

void SdlBackend::checkFullScreen() {
    // Without a window manager the window would keep its size while SDL
    // reports the screen's: the game would lay out for a size it does not
    // have and draw partly outside the window.
    if (makeFullScreenReal(window_)) {
        const auto [w, h] = windowSize();
        platform::log("window: nothing made the window full screen; resized it to " +
                      std::to_string(w) + "x" + std::to_string(h));
    }
}

bool SdlBackend::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::pair<int, int> SdlBackend::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            updateSizes();
        // The window system may have dropped the picture: show it again even
        // when the next frame changes nothing.
        if (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                           ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                           ev.window.event == SDL_WINDOWEVENT_RESTORED))
            renderer_->invalidateWindow();
        if (ev.type == SDL_KEYDOWN && !ev.key.repeat) {
            const SDL_Keycode key = ev.key.keysym.sym;
            const bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
            if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                setFullscreen(!fullscreen());
                continue;
            }
        }
        events_.translate(ev, out);
    }
}

double SdlBackend::present(int targetFps) {
    // A frame that changed nothing is not swapped; the wait below still paces
    // it, so game time keeps its frame rate.
    if (renderer_->beforeSwap()) SDL_GL_SwapWindow(window_);
    if (audio_) audio_->device().openInBackground();  // once; the first frame is out

    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (targetFps > 0) {
        const std::uint64_t period = freq / std::uint64_t(targetFps);
        // The first frame has none before it to be paced against.
        if (nextDeadline_ == 0) nextDeadline_ = now;
        if (now < nextDeadline_) {
            std::this_thread::sleep_for(
                std::chrono::microseconds((nextDeadline_ - now) * 1000000 / freq));
            now = SDL_GetPerformanceCounter();
        }
        nextDeadline_ += period;
        // Far behind (a long load): start pacing afresh instead of racing to catch up.
        if (now > nextDeadline_) nextDeadline_ = now + period;
    }
    double dt = lastPresent_ == 0 ? (targetFps > 0 ? 1.0 / targetFps : 0.0)
                                  : double(now - lastPresent_) / double(freq);
    lastPresent_ = now;
    return dt;
}

}  // namespace engine::sdl
