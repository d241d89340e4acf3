#include "engine/backend_sdl/GlWindowFrames.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace engine::sdl {

GlWindowFrames::GlWindowFrames(GlApi& gl, GlTextures& textures, QuadBatcher& batcher)
    : gl_(gl), textures_(textures), batcher_(batcher) {
    // The window's framebuffer is 0 on most systems, not on all.
    GLint window = 0;
    gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    windowFbo_ = GLuint(window);
}

GlWindowFrames::~GlWindowFrames() {
    if (fbo_) gl_.DeleteFramebuffers(1, &fbo_);
}

void GlWindowFrames::setProbe(Probe probe) {
    probe_ = probe;
    probeArmed_ = false;
}

GlWindowFrames::Samples GlWindowFrames::readSamples(int width, int height) {
    // The centre and the middles of the four quarters: a frame that changes
    // anywhere much changes one of them.
    const int xs[5] = {width / 2, width / 4, width * 3 / 4, width / 4, width * 3 / 4};
    const int ys[5] = {height / 2, height / 4, height / 4, height * 3 / 4, height * 3 / 4};
    Samples out{};
    gl_.BindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int i = 0; i < 5; ++i) {
        std::uint8_t px[4] = {};
        gl_.ReadPixels(xs[i], height - 1 - ys[i], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        out[std::size_t(i)] =
            std::uint32_t(px[0]) | std::uint32_t(px[1]) << 8 | std::uint32_t(px[2]) << 16;
    }
    return out;
}

void GlWindowFrames::checkAfterSwap(int width, int height) {
    // Armed by the last swap of a frame drawn whole in the window: does the
    // back buffer still hold that frame? A frame that differed from the one
    // before it at the samples tells a kept frame from one left over from
    // two swaps back; anything else there says the window loses it.
    if (!probeArmed_ || probe_ != Probe::Unknown) return;
    probeArmed_ = false;
    const Samples now = readSamples(width, height);
    if (now != probeShown_) {
        probe_ = Probe::Loses;
        platform::log("render: the window loses its frame at a swap; frames are kept offscreen");
        return;
    }
    if (probeShown_ != probeBefore_ && ++probeConfirmed_ >= 3) {
        probe_ = Probe::Keeps;
        platform::log("render: the window keeps its frame after a swap; changes are drawn in it");
    }
    probeBefore_ = probeShown_;
}

GlWindowFrames::Keep GlWindowFrames::keepFor(bool partial, int width, int height) {
    if (!partial) return Keep::Whole;
    if (probe_ == Probe::Unknown) return Keep::Whole;  // until the frames shown tell
    if (probe_ == Probe::Keeps) return Keep::Window;
    if ((fbo_ && fboW_ == width && fboH_ == height) || makeFrameBuffer(width, height))
        return Keep::Offscreen;
    return Keep::Whole;
}

bool GlWindowFrames::makeFrameBuffer(int width, int height) {
    freeFrameBuffer();
    if (fboFailed_) return false;
    GLuint tex = 0;
    gl_.GenTextures(1, &tex);
    gl_.BindTexture(GL_TEXTURE_2D, tex);
    // Copied to the window pixel for pixel.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl_.GenFramebuffers(1, &fbo_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
    if (!complete || gl_.GetError() != GL_NO_ERROR) {
        platform::log("render: no offscreen frame of " + std::to_string(width) + "x" +
                      std::to_string(height) + "; every changed frame is drawn whole");
        gl_.DeleteFramebuffers(1, &fbo_);
        gl_.DeleteTextures(1, &tex);
        fbo_ = 0;
        fboFailed_ = true;
        return false;
    }
    fboTexture_ = textures_.adopt(tex, width, height);
    fboW_ = width;
    fboH_ = height;
    return true;
}

void GlWindowFrames::freeFrameBuffer() {
    if (!fbo_) return;
    gl_.DeleteFramebuffers(1, &fbo_);
    fbo_ = 0;
    textures_.destroy(fboTexture_);
    fboTexture_ = 0;
    fboW_ = fboH_ = 0;
}

void GlWindowFrames::bindFor(Keep keep) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, keep == Keep::Offscreen ? fbo_ : windowFbo_);
}

void GlWindowFrames::copyToWindow(int width, int height) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
    gl_.Viewport(0, 0, width, height);
    gl_.Disable(GL_SCISSOR_TEST);
    BatchState s;
    s.texture = fboTexture_;
    s.blend = false;
    const float w = float(width), h = float(height);
    // The kept frame's rows run bottom first, as GL stores them.
    const GlVertex v[4] = {{0, 0, 0, 1, 0, 0, 255, 255, 255, 255},
                           {w, 0, 1, 1, 1, 0, 255, 255, 255, 255},
                           {w, h, 1, 0, 1, 1, 255, 255, 255, 255},
                           {0, h, 0, 0, 0, 1, 255, 255, 255, 255}};
    batcher_.setTarget(width, height);
    batcher_.push(s, v);
    batcher_.flush();
}

void GlWindowFrames::beforeSwap(Keep keep, bool partial, int width, int height) {
    switch (keep) {
        case Keep::Offscreen:
            copyToWindow(width, height);
            break;
        case Keep::Window:
            break;  // the back buffer still holds the frame after the swap
        case Keep::Whole:
            // Not at the first swap: reading pixels back waits for the
            // frame to be drawn, and the first frame should not wait.
            if (probe_ == Probe::Unknown && partial && readable_ && swapsSeen_++ > 0) {
                probeShown_ = readSamples(width, height);
                probeArmed_ = true;
            }
            if (keepCopies_ && readable_)
                copy_ = readBound(width, height);
            else if (!keepCopies_)
                copy_ = {};
            readable_ = false;
            break;
    }
}

platform::Image GlWindowFrames::readBound(int width, int height) {
    platform::Image image;
    image.width = width;
    image.height = height;
    const std::size_t row = std::size_t(width) * 4;
    std::vector<std::uint8_t> raw(row * height);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL hands rows bottom first; images are top row first.
    image.rgba.resize(raw.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.rgba[row * y], &raw[row * (height - 1 - y)], row);
    return image;
}

platform::Image GlWindowFrames::read(Keep keep, int width, int height) {
    if (keep == Keep::Offscreen) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
        platform::Image image = readBound(width, height);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
        // The screen is opaque: the alpha the draws left is not shown.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
        return image;
    }
    if (!readable_) return copy_;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
    return readBound(width, height);
}

}  // namespace engine::sdl
