#pragma once
// The seam between the engine and what runs it: a window with an OpenGL ES 2
// renderer, a text rasteriser, an audio device and an event pump (the SDL
// backend), or the same interfaces with no window at all (the headless backend).
// The engine draws, measures text, plays sounds and reads input only through
// these interfaces, so the same scenes run on both.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace engine {

class Material;

// A number that identifies one backend instance for the whole process: no
// other instance ever gets the same one, even when it is created at the same
// address after this one is destroyed. Handles (textures, clips) remember the
// serial of the backend that made them, so a handle from a backend that is gone
// is recognised as stale instead of being mistaken for one of the new backend.
class InstanceSerial {
  public:
    InstanceSerial();
    ~InstanceSerial();
    InstanceSerial(const InstanceSerial&) = delete;
    InstanceSerial& operator=(const InstanceSerial&) = delete;

    std::uint64_t value() const { return value_; }
    // Whether the instance with that serial still exists (0 never does).
    static bool alive(std::uint64_t serial);

  private:
    std::uint64_t value_;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
};

// ---------------------------------------------------------------- rendering

using TextureId = std::uint32_t;  // 0 is "no texture": the quad is drawn in plain colour

// One corner of a quad: position in framebuffer pixels (origin top-left, y
// down) and texture coordinates (origin top-left of the texture).
struct QuadVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
};

// A textured quad ready for the screen. Corners go top-left, top-right,
// bottom-right, bottom-left, so rotated and scaled sprites are plain quads.
struct DrawQuad {
    TextureId texture = 0;
    QuadVertex corners[4];
    Color color;                         // multiplies the texture, alpha included
    const Material* material = nullptr;  // nullptr: the plain sprite effect
    bool clipped = false;                // when set, only pixels inside clip are drawn
    RectI clip;                          // framebuffer pixels, origin top-left
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Uploads RGBA pixels (top row first). Returns 0 when it cannot.
    virtual TextureId createTexture(const platform::Image& image) = 0;
    virtual void updateTexture(TextureId id, const platform::Image& image) = 0;
    virtual void destroyTexture(TextureId id) = 0;
    // A frame: beginFrame, any number of drawQuad (consecutive quads that share
    // texture, material and clip are batched into one draw call), endFrame.
    virtual void beginFrame(int width, int height, Color clear) = 0;
    virtual void drawQuad(const DrawQuad& quad) = 0;
    virtual void endFrame() = 0;
    // The pixels of the last finished frame, top row first; empty when the
    // backend draws nothing (headless).
    virtual platform::Image readPixels() = 0;
    // Draw calls issued during the last finished frame (for tests and benchmarks).
    virtual int drawCallsLastFrame() const = 0;

    std::uint64_t serial() const { return serial_.value(); }

  private:
    InstanceSerial serial_;
};

// ---------------------------------------------------------------- text

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string language = "en";  // picks a font that covers the language's script
    float pixelSize = 24;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    int maxWidth = 0;  // wrap lines to this many pixels; 0: one line per '\n'
};

struct TextSize {
    int width = 0, height = 0;
};

// The largest text picture a rasteriser makes, in pixels on a side; a text that
// would be larger gives an empty picture and a log line instead.
inline constexpr int kMaxTextPictureSide = 8192;

class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;
    // Size the text would take, in pixels.
    virtual TextSize measure(const std::string& utf8, const TextStyle& style) = 0;
    // White glyphs on transparency (colour is applied when drawing); empty image
    // for empty text.
    virtual platform::Image render(const std::string& utf8, const TextStyle& style) = 0;
};

// ---------------------------------------------------------------- audio

using ClipId = std::uint32_t;   // 0 is "no clip"
using VoiceId = std::uint32_t;  // 0 is "not playing"

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Decodes a WAV or OGG file held in memory. 0 when the bytes are not audio.
    virtual ClipId loadClip(std::span<const std::uint8_t> bytes) = 0;
    // A long clip (music) that is decoded while it plays instead of all at
    // once: the backend keeps the encoded bytes, moved in, for as long as the
    // clip lives. There is one music channel: starting a streamed clip stops
    // the streamed voice that played before it. Backends without streaming
    // decode it like loadClip.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the overrides keep the bytes
    virtual ClipId loadStreamed(std::vector<std::uint8_t> bytes) { return loadClip(bytes); }
    virtual void freeClip(ClipId clip) = 0;
    virtual double clipSeconds(ClipId clip) const = 0;
    // Starts a clip; returns the voice or 0 when it cannot play.
    virtual VoiceId play(ClipId clip, float volume, bool loop) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;  // false once paused, stopped or over
    // Holds every voice (a full-screen advert over the game): while held
    // nothing sounds and voices started meanwhile wait too; letting go
    // resumes exactly the voices that were not paused on their own. A held
    // voice still counts as playing, so its owner does not drop it.
    virtual void pauseAll(bool paused) = 0;
    virtual bool allPaused() const = 0;
    // Called once per frame with the frame time, so simulated devices advance.
    virtual void update(double dt) { (void)dt; }

    std::uint64_t serial() const { return serial_.value(); }

  private:
    InstanceSerial serial_;
};

// ---------------------------------------------------------------- input and the window

enum class InputEventType {
    PointerDown,    // pointer (touch or left mouse button) pressed at x, y
    PointerMove,    // pointer moved to x, y
    PointerUp,      // pointer released at x, y
    Back,           // the device's back key (Escape on the desktop)
    Pinch,          // two-finger zoom: amount > 0 spreads the fingers (zoom in), < 0 pinches
    WindowResized,  // the drawable size changed; read Backend::screenWidth/Height
    Paused,         // the application went to the background (window minimised)
    Resumed,        // the application came back
    Quit,           // the window was closed
};

struct InputEvent {
    InputEventType type = InputEventType::PointerDown;
    int pointer = 0;     // pointer id; the mouse is pointer 0
    float x = 0, y = 0;  // framebuffer pixels, origin top-left, y down
    float amount = 0;    // Pinch: change of finger distance in pixels (wheel: one step = 40 px)
};

class Backend {
  public:
    virtual ~Backend() = default;
    virtual RenderBackend& renderer() = 0;
    virtual TextRasterizer& text() = 0;
    virtual AudioBackend& audio() = 0;
    // Appends what happened since the last call.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    // Framebuffer size in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Shows the finished frame and waits so that frames come at targetFps at
    // most; returns the seconds since the previous call (fixed when headless).
    virtual double present(int targetFps) = 0;
    virtual bool headless() const = 0;
};

}  // namespace engine
