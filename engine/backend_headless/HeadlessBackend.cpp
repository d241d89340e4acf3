/*
 * Stands in for screen, sound and input with plain bookkeeping in memory, so a run gives the same
 * results each time. A frame goes beginFrame, drawQuad per quad, endFrame; only endFrame moves the
 * quads and the draw call count to where the last-frame getters read them. Text is sized by
 * arithmetic on code points, and voices run down only when update() is called with the elapsed
 * time. Injected events wait in a queue of frames, from which each pollEvents takes one. Textures,
 * clips and voices get ids counting up from 1, and 0 means that nothing was made.
 */
#include "engine/backend_headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace engine {

// ---------------------------------------------------------------- renderer

TextureId HeadlessRenderer::createTexture(const platform::Image& image) {
    // An empty image uses up no id; the caller gets 0, which is never the id of a live texture.
    if (image.empty()) return 0;
    const TextureId id = nextId_++;
    textures_[id] = {image.width, image.height};
    return id;
}

// Only the recorded size changes. An unknown id is ignored rather than added, so textureCount()
// moves only on create and destroy.
void HeadlessRenderer::updateTexture(TextureId id, const platform::Image& image) {
    auto it = textures_.find(id);
    if (it != textures_.end()) it->second = {image.width, image.height};
}

void HeadlessRenderer::destroyTexture(TextureId id) {
    textures_.erase(id);
}

std::pair<int, int> HeadlessRenderer::textureSize(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? std::pair<int, int>{0, 0} : it->second;
}

void HeadlessRenderer::beginFrame(int width, int height, Color clear) {
    (void)width, (void)height, (void)clear;
    // Drops quads left from a frame that was not ended. lastQuads_ is untouched, so the previous
    // frame can still be read while this one is drawn.
    quads_.clear();
    drawCalls_ = 0;
}

namespace {

bool sameClip(const DrawQuad& a, const DrawQuad& b) {
    if (a.clipped != b.clipped) return false;
    // With clipping off on both sides the clip rectangles have no effect, so differing values
    // there must not count as a change.
    if (!a.clipped) return true;
    return a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w &&
           a.clip.h == b.clip.h;
}

}  // namespace

void HeadlessRenderer::drawQuad(const DrawQuad& quad) {
    // A real renderer starts a new draw call whenever texture, material or
    // clip changes; count the same way.
    if (quads_.empty()) {
        drawCalls_ = 1;
    } else {
        // Only the quad just before is compared, so order matters: textures A, A, B, A with the
        // same material and clip count as 3 draw calls, not 2.
        const DrawQuad& prev = quads_.back();
        if (prev.texture != quad.texture || prev.material != quad.material ||
            !sameClip(prev, quad)) {
            ++drawCalls_;
        }
    }
    quads_.push_back(quad);
}

void HeadlessRenderer::endFrame() {
    // Swapping hands over the finished frame without copying quads; the older buffer comes back
    // and is emptied for the next frame.
    lastQuads_.swap(quads_);
    quads_.clear();
    lastDrawCalls_ = drawCalls_;
    drawCalls_ = 0;
    ++frames_;
}

// ---------------------------------------------------------------- text

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). A two-byte letter such as C3
// A9 thus counts once.
int codePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The views point into text, which must outlive them. There is always at least one line, and a
// trailing newline adds an empty one: "a\n" gives "a" and "".
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

// Worked example: at pixelSize 20 a glyph is 11 wide, so maxWidth 60 holds 5 per line. "hello big
// world" (165 wide) wraps to three lines, since each further word would need 9; the result is 55
// by 72.
TextSize HeadlessText::measure(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    const double glyph = 0.55 * style.pixelSize;
    double widest = 0;
    int lines = 0;
    for (std::string_view line : splitLines(utf8)) {
        const int n = codePoints(line);
        // A maxWidth of 0 or less means no wrapping. An empty line passes here too and still adds
        // its height.
        if (style.maxWidth <= 0 || n * glyph <= style.maxWidth) {
            widest = std::max(widest, n * glyph);
            ++lines;
            continue;
        }
        // Greedy word wrap; a word longer than the width is broken.
        const int perLine = std::max(1, static_cast<int>(style.maxWidth / glyph));
        int used = 0;
        std::size_t pos = 0;
        ++lines;
        while (pos < line.size()) {
            std::size_t sp = line.find(' ', pos);
            if (sp == std::string_view::npos) sp = line.size();
            int word = codePoints(line.substr(pos, sp - pos));
            // A word that follows another on the line also needs one glyph for the space between
            // them.
            const int need = used == 0 ? word : used + 1 + word;
            if (need <= perLine) {
                used = need;
            } else if (used == 0) {
                // A word alone on its line fills whole lines first: 12 glyphs at 5 per line give
                // 5, 5 and 2. The remainder stays open, so the next word may still join it.
                while (word > perLine) {
                    widest = std::max(widest, perLine * glyph);
                    word -= perLine;
                    ++lines;
                }
                used = word;
            } else {
                // The line so far is closed before the long word starts on a new one; its width
                // must be noted now because used is about to be overwritten.
                widest = std::max(widest, used * glyph);
                ++lines;
                while (word > perLine) {
                    widest = std::max(widest, perLine * glyph);
                    word -= perLine;
                    ++lines;
                }
                used = word;
            }
            pos = sp + 1;
        }
        widest = std::max(widest, used * glyph);
    }
    return {static_cast<int>(std::ceil(widest)),
            static_cast<int>(std::ceil(lines * 1.2 * style.pixelSize))};
}

platform::Image HeadlessText::render(const std::string& utf8, const TextStyle& style) {
    const TextSize size = measure(utf8, style);
    platform::Image image;
    if (size.width <= 0 || size.height <= 0) return image;
    if (size.width > kMaxTextPictureSide || size.height > kMaxTextPictureSide) {
        platform::log("text: a " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                      " text picture is too large; not drawn");
        return image;
    }
    image.width = size.width;
    image.height = size.height;
    // Widening to size_t before multiplying keeps the byte count out of int arithmetic. Four zero
    // bytes per pixel make it transparent.
    image.rgba.assign(std::size_t(size.width) * size.height * 4, 0);
    return image;
}

// ---------------------------------------------------------------- audio

ClipId HeadlessAudio::add(Clip clip) {
    const ClipId id = nextClip_++;
    clips_[id] = std::move(clip);
    return id;
}

ClipId HeadlessAudio::loadClip(std::span<const std::uint8_t> bytes) {
    const double seconds = soundSeconds(bytes);
    // A negative length marks bytes whose duration could not be found; no clip is stored for them.
    if (seconds < 0) return 0;
    return add({seconds, false, {}});
}

ClipId HeadlessAudio::loadStreamed(std::vector<std::uint8_t> bytes) {
    const double seconds = soundSeconds(bytes);
    if (seconds < 0) return 0;
    return add({seconds, true, std::move(bytes)});
}

bool HeadlessAudio::streamed(ClipId clip) const {
    auto it = clips_.find(clip);
    return it != clips_.end() && it->second.streamed;
}

std::size_t HeadlessAudio::streamedBytes() const {
    std::size_t n = 0;
    for (const auto& [id, c] : clips_) n += c.bytes.size();
    return n;
}

// Voices of the clip end with it, so no live voice refers to a freed clip. Their ids stay in
// played_.
void HeadlessAudio::freeClip(ClipId clip) {
    clips_.erase(clip);
    std::erase_if(voices_, [clip](const auto& v) { return v.second.clip == clip; });
}

double HeadlessAudio::clipSeconds(ClipId clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0 : it->second.seconds;
}

// An unknown clip returns 0 and leaves the voices and played_ as they were. Plain clips may
// overlap freely, even with themselves; only streamed ones displace each other.
VoiceId HeadlessAudio::play(ClipId clip, float volume, bool loop) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return 0;
    if (it->second.streamed) {
        // One music channel: the streamed voice before this one ends.
        std::erase_if(voices_, [this](const auto& v) { return streamed(v.second.clip); });
    }
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{clip, volume, loop, false, it->second.seconds};
    played_.push_back(id);
    return id;
}

void HeadlessAudio::setVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void HeadlessAudio::pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void HeadlessAudio::resume(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void HeadlessAudio::stop(VoiceId voice) {
    voices_.erase(voice);
}

// Looks at the voice's own pause flag only. pauseAll() stops the clock in update() but does not
// change this answer.
bool HeadlessAudio::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused;
}

// Takes dt off each voice that is neither paused nor looping, and drops those that have run out.
// Looping voices last until stop(), freeClip() or, if streamed, the next streamed play().
void HeadlessAudio::update(double dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused && !v.loop && !allPaused_) v.remaining -= dt;
        // The small tolerance absorbs rounding: taking 1/60 from 0.5 thirty times may leave a tiny
        // positive rest, which would otherwise cost one more update.
        if (!v.loop && v.remaining <= 1e-9) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------- backend

HeadlessBackend::HeadlessBackend(int width, int height) : width_(width), height_(height) {}

void HeadlessBackend::pollEvents(std::vector<InputEvent>& out) {
    input_.takeFrame(out);
}

// Appends to out without clearing it. An empty frame in the queue is still used up by one call,
// which is what delays the events behind it.
void HeadlessInput::takeFrame(std::vector<InputEvent>& out) {
    if (pending_.empty()) return;
    for (const InputEvent& e : pending_.front()) out.push_back(e);
    pending_.pop_front();
}

double HeadlessBackend::present(int targetFps) {
    (void)targetFps;
    ++presents_;
    return frameTime_;
}

// The new size can be read at once, while the event waits for a poll. It carries no size, so
// whoever handles it asks screenWidth() and screenHeight().
void HeadlessBackend::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
    InputEvent e;
    e.type = InputEventType::WindowResized;
    input_.inject(e);
}

// Joins the last queued frame, not the first: after injectNextFrame, further injected events land
// in that later frame as well.
void HeadlessInput::inject(const InputEvent& event) {
    if (pending_.empty()) pending_.emplace_back();
    pending_.back().push_back(event);
}

void HeadlessInput::injectNextFrame(const InputEvent& event) {
    // With nothing queued, an empty frame goes in first, so the event arrives at the second poll
    // from now, not the first.
    if (pending_.empty()) pending_.emplace_back();
    pending_.emplace_back();
    pending_.back().push_back(event);
}

namespace {

InputEvent pointerEvent(InputEventType type, float x, float y, int pointer) {
    InputEvent e;
    e.type = type;
    e.pointer = pointer;
    e.x = x;
    e.y = y;
    return e;
}

InputEvent plainEvent(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
}

}  // namespace

void HeadlessInput::press(float x, float y, int pointer) {
    inject(pointerEvent(InputEventType::PointerDown, x, y, pointer));
}

void HeadlessInput::move(float x, float y, int pointer) {
    inject(pointerEvent(InputEventType::PointerMove, x, y, pointer));
}

void HeadlessInput::release(float x, float y, int pointer) {
    inject(pointerEvent(InputEventType::PointerUp, x, y, pointer));
}

void HeadlessInput::tap(float x, float y, bool acrossFrames) {
    press(x, y);
    if (acrossFrames) {
        // press() has just made sure a frame is queued, so the up lands exactly one frame after
        // the down.
        injectNextFrame(pointerEvent(InputEventType::PointerUp, x, y, 0));
    } else {
        release(x, y);
    }
}

void HeadlessInput::back() {
    inject(plainEvent(InputEventType::Back));
}

void HeadlessInput::pinch(float amount) {
    InputEvent e = plainEvent(InputEventType::Pinch);
    e.amount = amount;
    inject(e);
}

void HeadlessInput::pauseApp() {
    inject(plainEvent(InputEventType::Paused));
}
void HeadlessInput::resumeApp() {
    inject(plainEvent(InputEventType::Resumed));
}
void HeadlessInput::closeWindow() {
    inject(plainEvent(InputEventType::Quit));
}

}  // namespace engine
