#include "engine/backend_sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/backend/FrameDamage.h"
#include "platform/log/Log.h"

namespace engine::sdl {

namespace {

constexpr int kMaxQuads = 2048;  // per draw call; 4 vertices each fit 16-bit indices

// Quad-local coordinates of the corners (top-left, top-right, bottom-right,
// bottom-left): the effects work in them, whatever part of a texture is shown.
constexpr float kLocal[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

const char* kVertexShader = R"(#version 100
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec2 aLocal;
attribute vec4 aColor;
uniform vec2 uScreen;
varying vec2 vUv;
varying vec2 vLocal;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragmentHeader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform vec2 uF;
uniform vec4 uC;
varying vec2 vUv;
varying vec2 vLocal;
varying vec4 vColor;
)";

// Effect bodies, in the order of the Effect enum.
const char* kFragmentBodies[6] = {
    // Sprite
    R"(void main() { gl_FragColor = texture2D(uTex, vUv) * vColor; }
)",
    // CircleErase: a soft-edged disc around the quad's centre; size 1 covers the
    // corners, -0.2 has shrunk it to nothing.
    R"(void main() {
    vec4 c = texture2D(uTex, vUv) * vColor;
    float d = length(vLocal - 0.5) * 2.0;
    float r = (uF.x + 0.2) / 1.2 * 1.5;
    c.a *= clamp((r - d) / 0.08, 0.0, 1.0);
    gl_FragColor = c;
}
)",
    // Burn: value noise against a rising threshold; pixels just above it glow
    // in the rim colour, pixels below it are gone.
    R"(float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
void main() {
    vec4 c = texture2D(uTex, vUv) * vColor;
    float n = noise(vLocal * 6.0) * 0.65 + noise(vLocal * 13.0 + 7.0) * 0.35;
    float e = n - (uF.x * 1.2 - 0.1);
    float rim = 1.0 - smoothstep(0.0, 0.08, e);
    c.rgb = mix(c.rgb, uC.rgb, rim * uC.a);
    c.a *= smoothstep(0.0, 0.015, e);
    gl_FragColor = c;
}
)",
    // BlurFade: 13 taps on two rings whose radius grows with the intensity,
    // then darkened by the fade.
    R"(void main() {
    vec2 o = uF.y * 0.012 * vec2(1.0, uTexel.y / uTexel.x);
    vec2 h = o * 0.5;
    vec4 s = texture2D(uTex, vUv) * 0.16;
    s += (texture2D(uTex, vUv + vec2(h.x, 0.0)) + texture2D(uTex, vUv - vec2(h.x, 0.0)) +
          texture2D(uTex, vUv + vec2(0.0, h.y)) + texture2D(uTex, vUv - vec2(0.0, h.y))) * 0.09;
    s += (texture2D(uTex, vUv + vec2(o.x, 0.0)) + texture2D(uTex, vUv - vec2(o.x, 0.0)) +
          texture2D(uTex, vUv + vec2(0.0, o.y)) + texture2D(uTex, vUv - vec2(0.0, o.y))) * 0.07;
    vec2 g = o * 0.7071;
    s += (texture2D(uTex, vUv + g) + texture2D(uTex, vUv - g) +
          texture2D(uTex, vUv + vec2(g.x, -g.y)) + texture2D(uTex, vUv + vec2(-g.x, g.y))) * 0.05;
    vec4 c = s * vColor;
    c.rgb *= clamp(uF.x, 0.0, 1.0);
    gl_FragColor = c;
}
)",
    // Shine: a slanted band that crosses the quad from left (-1) to right (1).
    R"(void main() {
    vec4 c = texture2D(uTex, vUv) * vColor;
    float center = mix(-0.35, 1.35, (uF.x + 1.0) * 0.5);
    float s = vLocal.x + (0.5 - vLocal.y) * 0.3;
    float band = 1.0 - smoothstep(0.0, 0.12, abs(s - center));
    c.rgb = min(c.rgb + uC.rgb * uC.a * band, vec3(1.0));
    gl_FragColor = c;
}
)",
    // Tint: colour x tint x 2, alpha x tint alpha.
    R"(void main() {
    vec4 c = texture2D(uTex, vUv) * vColor;
    gl_FragColor = vec4(min(c.rgb * uC.rgb * 2.0, vec3(1.0)), c.a * uC.a);
}
)",
};

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool allOpaque(const platform::Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

bool sameRect(const RectI& a, const RectI& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

RectI intersect(const RectI& a, const RectI& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool overlap(const RectI& a, const RectI& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

bool GlRenderer::BatchState::operator==(const BatchState& o) const {
    return texture == o.texture && effect == o.effect && f0 == o.f0 && f1 == o.f1 && c0 == o.c0 &&
           additive == o.additive && blend == o.blend && clipped == o.clipped &&
           (!clipped || sameRect(clip, o.clip));
}

bool GlRenderer::Record::operator==(const Record& o) const {
    if (!(state == o.state) || textureVersion != o.textureVersion) return false;
    for (int i = 0; i < 4; ++i) {
        const Vertex &a = v[i], &b = o.v[i];
        if (a.x != b.x || a.y != b.y || a.u != b.u || a.v != b.v || a.r != b.r || a.g != b.g ||
            a.b != b.b || a.a != b.a)
            return false;  // the quad-local corners are the same for every quad
    }
    return true;
}

GlRenderer::GlRenderer() {
    if (!gl_.load()) return;
    // The window's framebuffer is 0 on most systems, not on all.
    GLint window = 0;
    gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    windowFbo_ = GLuint(window);
    if (!compilePrograms()) return;

    gl_.GenBuffers(1, &vbo_);
    gl_.GenBuffers(1, &ibo_);
    std::vector<GLushort> indices(std::size_t(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        GLushort b = static_cast<GLushort>(q * 4);
        GLushort* i = &indices[std::size_t(q) * 6];
        i[0] = b, i[1] = GLushort(b + 1), i[2] = GLushort(b + 2);
        i[3] = b, i[4] = GLushort(b + 2), i[5] = GLushort(b + 3);
    }
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)),
                   indices.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::size_t(kMaxQuads) * 4 * sizeof(Vertex)),
                   nullptr, GL_STREAM_DRAW);

    // Quads without a texture sample this white pixel, so one shader serves both.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    vertices_.reserve(std::size_t(kMaxQuads) * 4);
    ok_ = gl_.GetError() == GL_NO_ERROR;
    if (!ok_) platform::log("render: OpenGL set-up reported an error");
}

GlRenderer::~GlRenderer() {
    if (!gl_.DeleteTextures) return;
    if (fbo_) gl_.DeleteFramebuffers(1, &fbo_);
    for (auto& [id, info] : textures_) gl_.DeleteTextures(1, &info.gl);
    if (white_) gl_.DeleteTextures(1, &white_);
    if (vbo_) gl_.DeleteBuffers(1, &vbo_);
    if (ibo_) gl_.DeleteBuffers(1, &ibo_);
    for (auto& p : programs_)
        if (p.id) gl_.DeleteProgram(p.id);
}

GLuint GlRenderer::compile(GLenum type, const char* source) {
    GLuint shader = gl_.CreateShader(type);
    gl_.ShaderSource(shader, 1, &source, nullptr);
    gl_.CompileShader(shader);
    GLint okFlag = 0;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &okFlag);
    if (!okFlag) {
        char info[1024] = {};
        gl_.GetShaderInfoLog(shader, sizeof info, nullptr, info);
        platform::log(std::string("render: shader does not compile: ") + info);
        gl_.DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlRenderer::compilePrograms() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    if (!vs) return false;
    bool all = true;
    for (int e = 0; e < 6 && all; ++e) {
        std::string source = std::string(kFragmentHeader) + kFragmentBodies[e];
        GLuint fs = compile(GL_FRAGMENT_SHADER, source.c_str());
        if (!fs) {
            all = false;
            break;
        }
        GLuint prog = gl_.CreateProgram();
        gl_.AttachShader(prog, vs);
        gl_.AttachShader(prog, fs);
        gl_.BindAttribLocation(prog, 0, "aPos");
        gl_.BindAttribLocation(prog, 1, "aUv");
        gl_.BindAttribLocation(prog, 2, "aLocal");
        gl_.BindAttribLocation(prog, 3, "aColor");
        gl_.LinkProgram(prog);
        gl_.DeleteShader(fs);
        GLint linked = 0;
        gl_.GetProgramiv(prog, GL_LINK_STATUS, &linked);
        if (!linked) {
            char info[1024] = {};
            gl_.GetProgramInfoLog(prog, sizeof info, nullptr, info);
            platform::log(std::string("render: shader program does not link: ") + info);
            gl_.DeleteProgram(prog);
            all = false;
            break;
        }
        Program& p = programs_[e];
        p.id = prog;
        p.screen = gl_.GetUniformLocation(prog, "uScreen");
        p.texel = gl_.GetUniformLocation(prog, "uTexel");
        p.floats = gl_.GetUniformLocation(prog, "uF");
        p.color = gl_.GetUniformLocation(prog, "uC");
        gl_.UseProgram(prog);
        gl_.Uniform1i(gl_.GetUniformLocation(prog, "uTex"), 0);
    }
    gl_.DeleteShader(vs);
    return all;
}

TextureId GlRenderer::createTexture(const platform::Image& image) {
    if (!ok_ || image.empty() || image.rgba.size() < std::size_t(image.width) * image.height * 4)
        return 0;
    GLuint tex = 0;
    gl_.GenTextures(1, &tex);
    gl_.BindTexture(GL_TEXTURE_2D, tex);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, image.rgba.data());
    if (gl_.GetError() != GL_NO_ERROR) {
        platform::log("render: cannot create a texture of " + std::to_string(image.width) + "x" +
                      std::to_string(image.height));
        gl_.DeleteTextures(1, &tex);
        return 0;
    }
    TextureId id = nextId_++;
    textures_[id] = {tex, image.width, image.height, allOpaque(image), 1};
    return id;
}

void GlRenderer::updateTexture(TextureId id, const platform::Image& image) {
    auto it = textures_.find(id);
    if (it == textures_.end() || image.empty() ||
        image.rgba.size() < std::size_t(image.width) * image.height * 4)
        return;
    // Quads are drawn at endFrame: one recorded before this update in the same
    // frame shows the new pixels too.
    gl_.BindTexture(GL_TEXTURE_2D, it->second.gl);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (image.width == it->second.width && image.height == it->second.height) {
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA,
                          GL_UNSIGNED_BYTE, image.rgba.data());
    } else {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, image.rgba.data());
        it->second.width = image.width;
        it->second.height = image.height;
    }
    it->second.opaque = allOpaque(image);
    ++it->second.version;
}

void GlRenderer::destroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end() || id == fboTexture_) return;
    if (inFrame_) {
        // Quads of this frame may still draw it at endFrame.
        deferredDeletes_.push_back(id);
        return;
    }
    gl_.DeleteTextures(1, &it->second.gl);
    textures_.erase(it);
}

void GlRenderer::beginFrame(int width, int height, Color clear) {
    if (!ok_) return;
    inFrame_ = true;
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    clear_ = clear;
    drawCalls_ = 0;
    frame_.clear();
}

void GlRenderer::setPartialRedraw(bool on) {
    if (on == partial_) return;
    partial_ = on;
    shownValid_ = false;  // the next frame is drawn whole wherever it goes
}

void GlRenderer::invalidateWindow() {
    windowStale_ = true;
    // A frame drawn in the window and gone with the swap is drawn again, whole.
    if (keep_ == Keep::Whole) shownValid_ = false;
}

void GlRenderer::setWindowKeepsFrame(bool keeps) {
    probe_ = keeps ? Probe::Keeps : Probe::Loses;
    probeArmed_ = false;
    shownValid_ = false;
}

GlRenderer::Samples GlRenderer::readSamples() {
    // The centre and the middles of the four quarters: a frame that changes
    // anywhere much changes one of them.
    const int xs[5] = {width_ / 2, width_ / 4, width_ * 3 / 4, width_ / 4, width_ * 3 / 4};
    const int ys[5] = {height_ / 2, height_ / 4, height_ / 4, height_ * 3 / 4, height_ * 3 / 4};
    Samples out{};
    gl_.BindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int i = 0; i < 5; ++i) {
        std::uint8_t px[4] = {};
        gl_.ReadPixels(xs[i], height_ - 1 - ys[i], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        out[std::size_t(i)] =
            std::uint32_t(px[0]) | std::uint32_t(px[1]) << 8 | std::uint32_t(px[2]) << 16;
    }
    return out;
}

void GlRenderer::checkWindowAfterSwap() {
    // Armed by the last swap of a frame drawn whole in the window: does the
    // back buffer still hold that frame? A frame that differed from the one
    // before it at the samples tells a kept frame from one left over from
    // two swaps back; anything else there says the window loses it.
    if (!probeArmed_ || probe_ != Probe::Unknown) return;
    probeArmed_ = false;
    const Samples now = readSamples();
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

GlRenderer::Keep GlRenderer::keepFor(int width, int height) {
    if (!partial_) return Keep::Whole;
    if (probe_ == Probe::Unknown) return Keep::Whole;  // until the frames shown tell
    if (probe_ == Probe::Keeps) return Keep::Window;
    if ((fbo_ && fboW_ == width && fboH_ == height) || makeFrameBuffer(width, height))
        return Keep::Offscreen;
    return Keep::Whole;
}

bool GlRenderer::makeFrameBuffer(int width, int height) {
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
    fboTexture_ = nextId_++;
    textures_[fboTexture_] = {tex, width, height, true, 1};
    fboW_ = width;
    fboH_ = height;
    return true;
}

void GlRenderer::freeFrameBuffer() {
    if (!fbo_) return;
    gl_.DeleteFramebuffers(1, &fbo_);
    fbo_ = 0;
    if (auto it = textures_.find(fboTexture_); it != textures_.end()) {
        gl_.DeleteTextures(1, &it->second.gl);
        textures_.erase(it);
    }
    fboTexture_ = 0;
    fboW_ = fboH_ = 0;
}

GlRenderer::BatchState GlRenderer::stateFor(const DrawQuad& quad) const {
    BatchState s;
    s.texture = quad.texture;
    s.clipped = quad.clipped;
    if (quad.clipped) s.clip = quad.clip;
    if (const Material* m = quad.material) {
        s.effect = m->effect();
        s.additive = m->additive;
        // Only the inputs the effect reads take part, so materials that differ
        // in nothing the shader sees still share a batch.
        switch (s.effect) {
            case Effect::Sprite:
                break;
            case Effect::CircleErase:
                s.f0 = m->floatSlot(0);
                break;
            case Effect::Burn:
                s.f0 = m->floatSlot(0);
                s.c0 = m->colorSlot(0, Color{1.0f, 0.55f, 0.1f, 1.0f});
                break;
            case Effect::BlurFade:
                s.f0 = m->floatSlot(0);
                s.f1 = m->floatSlot(1);
                break;
            case Effect::Shine:
                s.f0 = m->floatSlot(0);
                s.c0 = m->colorSlot(0, Color{1.0f, 1.0f, 1.0f, 0.6f});
                break;
            case Effect::Tint:
                s.c0 = m->colorSlot(0);
                break;
        }
    }
    // Blending can be skipped when every pixel the batch writes is opaque.
    bool opaqueTexture = quad.texture == 0;
    if (!opaqueTexture) {
        auto it = textures_.find(quad.texture);
        opaqueTexture = it != textures_.end() && it->second.opaque;
    }
    bool effectKeepsAlpha = s.effect == Effect::Sprite || s.effect == Effect::BlurFade ||
                            s.effect == Effect::Shine || (s.effect == Effect::Tint && s.c0.a >= 1);
    s.blend = s.additive || !opaqueTexture || !effectKeepsAlpha || quad.color.a < 1;
    return s;
}

void GlRenderer::drawQuad(const DrawQuad& quad) {
    if (!inFrame_) return;
    if (quad.clipped && (quad.clip.w <= 0 || quad.clip.h <= 0)) return;
    Record rec;
    rec.state = stateFor(quad);
    if (rec.state.texture != 0)
        if (auto it = textures_.find(rec.state.texture); it != textures_.end())
            rec.textureVersion = it->second.version;
    const std::uint8_t r = toByte(quad.color.r), g = toByte(quad.color.g), b = toByte(quad.color.b),
                       a = toByte(quad.color.a);
    float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
    for (int i = 0; i < 4; ++i) {
        const QuadVertex& c = quad.corners[i];
        rec.v[i] = {c.x, c.y, c.u, c.v, kLocal[i][0], kLocal[i][1], r, g, b, a};
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // A pixel is drawn when its centre is inside, so these whole pixels hold
    // every one the quad can touch.
    const auto lo = [](float v) { return int(std::clamp(std::floor(v), -1e6f, 1e6f)); };
    const auto hi = [](float v) { return int(std::clamp(std::ceil(v), -1e6f, 1e6f)); };
    rec.box = {lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)};
    if (rec.state.clipped) rec.box = intersect(rec.box, rec.state.clip);
    frame_.push_back(rec);
}

void GlRenderer::push(const BatchState& state, const Vertex* v) {
    if (vertices_.empty()) {
        batch_ = state;
    } else if (!(state == batch_) || vertices_.size() >= std::size_t(kMaxQuads) * 4) {
        flush();
        batch_ = state;
    }
    vertices_.insert(vertices_.end(), v, v + 4);
}

bool GlRenderer::Record::covers(const RectI& r) const {
    // Opaque pixels over every pixel centre of r: blending is off only for
    // opaque textures through effects that keep their alpha, and an upright
    // rectangle inside its clip leaves no pixel of r out.
    if (state.blend) return false;
    if (state.clipped &&
        !(state.clip.x <= r.x && state.clip.y <= r.y && state.clip.x + state.clip.w >= r.x + r.w &&
          state.clip.y + state.clip.h >= r.y + r.h))
        return false;
    if (v[0].y != v[1].y || v[1].x != v[2].x || v[2].y != v[3].y || v[3].x != v[0].x) return false;
    const float x0 = std::min(v[0].x, v[1].x), x1 = std::max(v[0].x, v[1].x);
    const float y0 = std::min(v[0].y, v[3].y), y1 = std::max(v[0].y, v[3].y);
    // Whole pixels, so no rounding at an edge can leave a row out.
    return x0 <= float(r.x) && x1 >= float(r.x + r.w) && y0 <= float(r.y) && y1 >= float(r.y + r.h);
}

void GlRenderer::replay(const std::vector<Record>& draws, const RectI& area, bool scissored) {
    // Whatever lies under the last draw that covers the area with opaque
    // pixels cannot show: start there, with nothing to clear.
    std::size_t first = draws.size();
    while (first > 0 && !draws[first - 1].covers(area)) --first;
    if (first == 0)
        gl_.Clear(GL_COLOR_BUFFER_BIT);
    else
        --first;
    for (std::size_t i = first; i < draws.size(); ++i) {
        const Record& rec = draws[i];
        if (!scissored) {
            push(rec.state, rec.v);
            continue;
        }
        if (!overlap(rec.box, area)) continue;
        BatchState s = rec.state;
        s.clip = s.clipped ? intersect(s.clip, area) : area;
        s.clipped = true;
        push(s, rec.v);
    }
    flush();
}

void GlRenderer::flush() {
    if (vertices_.empty()) return;
    const Program& p = programs_[static_cast<int>(batch_.effect)];
    gl_.UseProgram(p.id);
    gl_.Uniform2f(p.screen, float(width_), float(height_));

    GLuint tex = white_;
    int tw = 1, th = 1;
    if (batch_.texture != 0) {
        auto it = textures_.find(batch_.texture);
        if (it != textures_.end()) {
            tex = it->second.gl;
            tw = it->second.width;
            th = it->second.height;
        }
    }
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, tex);
    if (p.texel >= 0) gl_.Uniform2f(p.texel, 1.0f / float(tw), 1.0f / float(th));
    if (p.floats >= 0) gl_.Uniform2f(p.floats, batch_.f0, batch_.f1);
    if (p.color >= 0) gl_.Uniform4f(p.color, batch_.c0.r, batch_.c0.g, batch_.c0.b, batch_.c0.a);

    if (batch_.blend)
        gl_.Enable(GL_BLEND);
    else
        gl_.Disable(GL_BLEND);
    if (batch_.additive)
        gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    if (batch_.clipped) {
        gl_.Enable(GL_SCISSOR_TEST);
        // GL counts scissor rows from the bottom of the framebuffer.
        gl_.Scissor(batch_.clip.x, height_ - (batch_.clip.y + batch_.clip.h), batch_.clip.w,
                    batch_.clip.h);
    } else {
        gl_.Disable(GL_SCISSOR_TEST);
    }

    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)),
                      vertices_.data());
    const GLsizei stride = sizeof(Vertex);
    gl_.EnableVertexAttribArray(0);
    gl_.EnableVertexAttribArray(1);
    gl_.EnableVertexAttribArray(2);
    gl_.EnableVertexAttribArray(3);
    // Vertex attributes name byte offsets into the bound buffer as pointers:
    // the OpenGL ES 2 interface has no other way.
    // NOLINTBEGIN(performance-no-int-to-ptr)
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, x)));
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, u)));
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, lx)));
    gl_.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, r)));
    // NOLINTEND(performance-no-int-to-ptr)
    GLsizei indexCount = GLsizei(vertices_.size() / 4 * 6);
    gl_.DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
}

void GlRenderer::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    checkWindowAfterSwap();
    const Keep keep = keepFor(width_, height_);
    FrameDamage damage(width_, height_);
    if (keep != keep_ || !shownValid_ || shownW_ != width_ || shownH_ != height_ ||
        !(shownClear_ == clear_))
        damage.addAll();
    else
        damage.compare(shown_, frame_);
    // Without a kept frame every changed frame is drawn whole; with partial
    // redraw off, every frame.
    if (keep == Keep::Whole && (!partial_ || !damage.empty())) damage.addAll();
    keep_ = keep;

    lastDamage_.clear();
    lastWhole_ = false;
    if (!damage.empty()) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, keep == Keep::Offscreen ? fbo_ : windowFbo_);
        gl_.Viewport(0, 0, width_, height_);
        gl_.ClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
        if (damage.full()) {
            lastWhole_ = true;
            lastDamage_.push_back({0, 0, width_, height_});
            gl_.Disable(GL_SCISSOR_TEST);
            replay(frame_, {0, 0, width_, height_}, false);
        } else {
            lastDamage_ = damage.rects();
            for (const RectI& rect : lastDamage_) {
                gl_.Enable(GL_SCISSOR_TEST);
                // GL counts scissor rows from the bottom of the framebuffer.
                gl_.Scissor(rect.x, height_ - (rect.y + rect.h), rect.w, rect.h);
                replay(frame_, rect, true);
            }
        }
        windowStale_ = true;
        frameReadable_ = keep != Keep::Offscreen;
    }
    shown_.swap(frame_);
    frame_.clear();
    shownValid_ = true;
    shownW_ = width_;
    shownH_ = height_;
    shownClear_ = clear_;
    drawCallsLastFrame_ = drawCalls_;
    std::vector<TextureId> deletes;
    deletes.swap(deferredDeletes_);
    for (TextureId id : deletes) destroyTexture(id);
}

platform::Image GlRenderer::redrawWhole() {
    if (!ok_ || inFrame_ || !shownValid_) return {};
    gl_.BindFramebuffer(GL_FRAMEBUFFER, keep_ == Keep::Offscreen ? fbo_ : windowFbo_);
    gl_.Viewport(0, 0, width_, height_);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.ClearColor(shownClear_.r, shownClear_.g, shownClear_.b, shownClear_.a);
    replay(shown_, {0, 0, width_, height_}, false);
    if (keep_ != Keep::Offscreen) frameReadable_ = true;
    return readPixels();
}

void GlRenderer::copyFrameToWindow() {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
    gl_.Viewport(0, 0, width_, height_);
    gl_.Disable(GL_SCISSOR_TEST);
    BatchState s;
    s.texture = fboTexture_;
    s.blend = false;
    const float w = float(width_), h = float(height_);
    // The kept frame's rows run bottom first, as GL stores them.
    const Vertex v[4] = {{0, 0, 0, 1, 0, 0, 255, 255, 255, 255},
                         {w, 0, 1, 1, 1, 0, 255, 255, 255, 255},
                         {w, h, 1, 0, 1, 1, 255, 255, 255, 255},
                         {0, h, 0, 0, 0, 1, 255, 255, 255, 255}};
    push(s, v);
    flush();
}

platform::Image GlRenderer::readBackBuffer() {
    platform::Image image;
    image.width = width_;
    image.height = height_;
    const std::size_t row = std::size_t(width_) * 4;
    std::vector<std::uint8_t> raw(row * height_);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL hands rows bottom first; images are top row first.
    image.rgba.resize(raw.size());
    for (int y = 0; y < height_; ++y)
        std::memcpy(&image.rgba[row * y], &raw[row * (height_ - 1 - y)], row);
    return image;
}

platform::Image GlRenderer::readPixels() {
    if (!ok_) return {};
    if (keep_ == Keep::Offscreen && shownValid_) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
        platform::Image image = readBackBuffer();
        gl_.BindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
        // The screen is opaque: the alpha the draws left is not shown.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
        return image;
    }
    if (frameReadable_) return readBackBuffer();
    return kept_;
}

bool GlRenderer::beforeSwap() {
    if (!ok_) return true;
    if (!windowStale_) return false;
    windowStale_ = false;
    switch (keep_) {
        case Keep::Offscreen:
            copyFrameToWindow();
            break;
        case Keep::Window:
            break;  // the back buffer still holds the frame after the swap
        case Keep::Whole:
            if (probe_ == Probe::Unknown && partial_ && frameReadable_) {
                probeShown_ = readSamples();
                probeArmed_ = true;
            }
            if (keepFrames_ && frameReadable_)
                kept_ = readBackBuffer();
            else if (!keepFrames_)
                kept_ = {};
            frameReadable_ = false;
            break;
    }
    return true;
}

void GlRenderer::finish() {
    if (ok_) gl_.Finish();
}

}  // namespace engine::sdl
