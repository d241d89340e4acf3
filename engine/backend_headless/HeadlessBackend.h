#pragma once
// A backend with no window, no GL and no sound device, for tests, benchmarks
// and command-line runs. Frames take a fixed time (1/60 s unless set) and
// present() never sleeps. Tests inject input; the renderer records what it was
// asked to draw; text sizes are estimated; audio voices play for the clip's
// length in game time (a streamed clip on the one music channel, as on a
// device).
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "engine/audio/SoundFormat.h"
#include "engine/backend/Backend.h"

namespace engine {

class HeadlessRenderer : public RenderBackend {
  public:
    TextureId createTexture(const platform::Image& image) override;
    void updateTexture(TextureId id, const platform::Image& image) override;
    void destroyTexture(TextureId id) override;
    void beginFrame(int width, int height, Color clear) override;
    void drawQuad(const DrawQuad& quad) override;
    void endFrame() override;
    platform::Image readPixels() override { return {}; }
    int drawCallsLastFrame() const override { return lastDrawCalls_; }

    int textureCount() const { return static_cast<int>(textures_.size()); }
    bool hasTexture(TextureId id) const { return textures_.count(id) != 0; }
    // Width and height of a live texture; 0, 0 when unknown.
    std::pair<int, int> textureSize(TextureId id) const;
    int quadsLastFrame() const { return static_cast<int>(lastQuads_.size()); }
    // The quads of the last finished frame, in drawing order.
    const std::vector<DrawQuad>& lastFrameQuads() const { return lastQuads_; }
    int framesDrawn() const { return frames_; }

  private:
    std::map<TextureId, std::pair<int, int>> textures_;
    TextureId nextId_ = 1;
    std::vector<DrawQuad> quads_, lastQuads_;
    int drawCalls_ = 0, lastDrawCalls_ = 0;
    int frames_ = 0;
};

class HeadlessText : public TextRasterizer {
  public:
    // About 0.55 x pixelSize per code point, lines 1.2 x pixelSize high,
    // wrapped at word boundaries to maxWidth when it is set.
    TextSize measure(const std::string& utf8, const TextStyle& style) override;
    // A transparent image of the measured size.
    platform::Image render(const std::string& utf8, const TextStyle& style) override;
};

class HeadlessAudio : public AudioBackend {
  public:
    // WAV and Ogg Vorbis: length from their headers; anything else: 0.
    ClipId loadClip(std::span<const std::uint8_t> bytes) override;
    // Like loadClip; the clip is marked streamed and keeps its bytes.
    ClipId loadStreamed(std::vector<std::uint8_t> bytes) override;
    void freeClip(ClipId clip) override;
    double clipSeconds(ClipId clip) const override;
    VoiceId play(ClipId clip, float volume, bool loop) override;
    void setVolume(VoiceId voice, float volume) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void pauseAll(bool paused) override { allPaused_ = paused; }
    bool allPaused() const override { return allPaused_; }
    void update(double dt) override;

    struct Voice {
        ClipId clip = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double remaining = 0;  // seconds left to play (ignored when looping)
    };
    // Live voices (playing or paused), by id.
    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    // Every play() call that started a voice, in order.
    const std::vector<VoiceId>& played() const { return played_; }
    int clipCount() const { return static_cast<int>(clips_.size()); }
    bool streamed(ClipId clip) const;
    // Encoded bytes the streamed clips hold, all together.
    std::size_t streamedBytes() const;

  private:
    struct Clip {
        double seconds = 0;
        bool streamed = false;
        std::vector<std::uint8_t> bytes;  // streamed clips only
    };
    ClipId add(Clip clip);

    std::map<ClipId, Clip> clips_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> played_;
    ClipId nextClip_ = 1;
    VoiceId nextVoice_ = 1;
    bool allPaused_ = false;
};

// Input for tests: events queued here reach the engine at its next frame
// (HeadlessBackend::pollEvents takes one frame's worth).
class HeadlessInput {
  public:
    void inject(const InputEvent& event);
    // Like inject, but one frame later than what is queued now.
    void injectNextFrame(const InputEvent& event);
    void press(float x, float y, int pointer = 0);
    void move(float x, float y, int pointer = 0);
    void release(float x, float y, int pointer = 0);
    // Down and up at x, y: in the same frame, or (acrossFrames) the up in the
    // frame after the down.
    void tap(float x, float y, bool acrossFrames = false);
    void back();
    void pinch(float amount);
    void pauseApp();
    void resumeApp();
    void closeWindow();

    // The events of the next frame, appended to out.
    void takeFrame(std::vector<InputEvent>& out);

  private:
    std::deque<std::vector<InputEvent>> pending_;  // front: the next frame's events
};

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(int width = 1280, int height = 720);

    RenderBackend& renderer() override { return renderer_; }
    TextRasterizer& text() override { return text_; }
    AudioBackend& audio() override { return audio_; }
    HeadlessRenderer& headlessRenderer() { return renderer_; }
    HeadlessAudio& headlessAudio() { return audio_; }
    // A test's hands: taps, the back key, pinches and window events.
    HeadlessInput& input() { return input_; }

    void pollEvents(std::vector<InputEvent>& out) override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    double present(int targetFps) override;
    bool headless() const override { return true; }

    // The frame time present() reports (1/60 s by default).
    void setFrameTime(double seconds) { frameTime_ = seconds; }
    double frameTime() const { return frameTime_; }
    // Changes the screen size and queues a WindowResized event.
    void setScreenSize(int width, int height);

    int presentCount() const { return presents_; }

  private:
    HeadlessRenderer renderer_;
    HeadlessText text_;
    HeadlessAudio audio_;
    HeadlessInput input_;
    int width_, height_;
    double frameTime_ = 1.0 / 60;
    int presents_ = 0;
};

}  // namespace engine
