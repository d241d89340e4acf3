#include "engine/backend_sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace engine::sdl {

namespace {

// Quad-local coordinates of the corners (top-left, top-right, bottom-right,
// bottom-left): the effects work in them, whatever part of a texture is shown.
constexpr float kLocal[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Clamps before scaling, so 1.2 gives 255 instead of wrapping round; 0.5 gives 127.5, which rounds
// to 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

RectI intersect(const RectI& a, const RectI& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The inputs of the material's effect that its shader reads, so materials
// that differ in nothing the shader sees still share a batch.
void readEffect(const Material& m, BatchState& s) {
    s.effect = m.effect();
    s.additive = m.additive;
    switch (s.effect) {
        case Effect::Sprite:
            break;
        case Effect::CircleErase:
            s.f0 = m.floatSlot(0);
            break;
        case Effect::Burn:
            s.f0 = m.floatSlot(0);
            s.c0 = m.colorSlot(0, Color{1.0f, 0.55f, 0.1f, 1.0f});
            break;
        case Effect::BlurFade:
            s.f0 = m.floatSlot(0);
            s.f1 = m.floatSlot(1);
            break;
        case Effect::Shine:
            s.f0 = m.floatSlot(0);
            s.c0 = m.colorSlot(0, Color{1.0f, 1.0f, 1.0f, 0.6f});
            break;
        case Effect::Tint:
            s.c0 = m.colorSlot(0);
            break;
    }
}

BatchState stateFor(const DrawQuad& quad, const GlTextures& textures) {
    BatchState s;
    s.texture = quad.texture;
    s.clipped = quad.clipped;
    if (quad.clipped) s.clip = quad.clip;
    if (quad.material) readEffect(*quad.material, s);
    // Blending can be skipped when every pixel the batch writes is opaque.
    bool opaqueTexture = quad.texture == 0;
    if (!opaqueTexture) {
        const GlTextures::Info* info = textures.find(quad.texture);
        opaqueTexture = info && info->opaque;
    }
    bool effectKeepsAlpha = s.effect == Effect::Sprite || s.effect == Effect::BlurFade ||
                            s.effect == Effect::Shine || (s.effect == Effect::Tint && s.c0.a >= 1);
    s.blend = s.additive || !opaqueTexture || !effectKeepsAlpha || quad.color.a < 1;
    return s;
}

// Sets rec.plain when the quad paints one colour: the plain sprite effect on
// no texture or a one-pixel one, each channel of texel times vertex colour
// exact (one of the two 0 or 255), so a clear to that colour matches the
// shader's pixels.
void findPlainColour(QuadRecord& rec, const GlTextures& textures) {
    if (rec.state.effect != Effect::Sprite || rec.state.additive) return;
    std::uint8_t texel[4] = {255, 255, 255, 255};
    if (rec.state.texture != 0) {
        const GlTextures::Info* info = textures.find(rec.state.texture);
        if (!info || !info->single) return;
        std::copy(info->texel, info->texel + 4, texel);
    }
    const GlVertex& v = rec.v[0];
    const std::uint8_t vertex[4] = {v.r, v.g, v.b, v.a};
    for (int i = 1; i < 4; ++i)
        if (rec.v[i].r != v.r || rec.v[i].g != v.g || rec.v[i].b != v.b || rec.v[i].a != v.a)
            return;
    float out[4];
    for (int c = 0; c < 4; ++c) {
        const int a = texel[c], b = vertex[c];
        if (a != 0 && a != 255 && b != 0 && b != 255) return;
        const int product = a == 255 ? b : (b == 255 ? a : 0);
        out[c] = float(product) / 255.0f;
    }
    rec.plain = true;
    rec.plainColor = {out[0], out[1], out[2], out[3]};
}

}  // namespace

GlRenderer::GlRenderer() {
    if (!gl_.load()) return;
    textures_ = std::make_unique<GlTextures>(gl_);
    batcher_ = std::make_unique<QuadBatcher>(gl_, programs_, *textures_);
    frames_ = std::make_unique<GlWindowFrames>(gl_, *textures_, *batcher_);
    ok_ = batcher_->ok() && gl_.GetError() == GL_NO_ERROR;
    if (!ok_) platform::log("render: OpenGL set-up reported an error");
}

GlRenderer::~GlRenderer() {
    if (!gl_.DeleteTextures) return;
    frames_.reset();
    batcher_.reset();
    if (textures_) textures_->destroyAll();
    programs_.release(gl_);
}

TextureId GlRenderer::createTexture(const platform::Image& image) {
    return ok_ ? textures_->create(image) : 0;
}

void GlRenderer::updateTexture(TextureId id, const platform::Image& image) {
    // Quads are drawn at endFrame: one recorded before this update in the same
    // frame shows the new pixels too.
    if (ok_) textures_->update(id, image);
}

void GlRenderer::destroyTexture(TextureId id) {
    if (!ok_ || !textures_->find(id)) return;
    if (inFrame_) {
        // Quads of this frame may still draw it at endFrame.
        deferredDeletes_.push_back(id);
        return;
    }
    textures_->destroy(id);
}

void GlRenderer::beginFrame(int width, int height, Color clear) {
    if (!ok_) return;
    inFrame_ = true;
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    clear_ = clear;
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
    if (!ok_) return;
    frames_->setProbe(keeps ? Probe::Keeps : Probe::Loses);
    shownValid_ = false;
}

void GlRenderer::drawQuad(const DrawQuad& quad) {
    if (!inFrame_) return;
    if (quad.clipped && (quad.clip.w <= 0 || quad.clip.h <= 0)) return;
    QuadRecord rec;
    rec.state = stateFor(quad, *textures_);
    if (rec.state.texture != 0)
        if (const GlTextures::Info* info = textures_->find(rec.state.texture))
            rec.textureVersion = info->version;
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
    findPlainColour(rec, *textures_);
    frame_.push_back(rec);
}

void GlRenderer::draw(const FrameDamage& damage, Keep keep) {
    frames_->bindFor(keep);
    gl_.Viewport(0, 0, width_, height_);
    batcher_->setTarget(width_, height_);
    if (damage.full()) {
        lastWhole_ = true;
        lastDamage_.push_back({0, 0, width_, height_});
        gl_.Disable(GL_SCISSOR_TEST);
        batcher_->replay(frame_, {0, 0, width_, height_}, false, clear_);
    } else {
        lastDamage_ = damage.rects();
        for (const RectI& rect : lastDamage_) {
            gl_.Enable(GL_SCISSOR_TEST);
            // GL counts scissor rows from the bottom of the framebuffer.
            gl_.Scissor(rect.x, height_ - (rect.y + rect.h), rect.w, rect.h);
            batcher_->replay(frame_, rect, true, clear_);
        }
    }
    windowStale_ = true;
    frames_->drawn(keep);
}

void GlRenderer::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    frames_->checkAfterSwap(width_, height_);
    const Keep keep = frames_->keepFor(partial_, width_, height_);
    // What differs from the kept frame; all of it when that frame is gone,
    // kept elsewhere or of another size or clear colour.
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
    if (!damage.empty()) draw(damage, keep);
    shown_.swap(frame_);
    frame_.clear();
    shownValid_ = true;
    shownW_ = width_;
    shownH_ = height_;
    shownClear_ = clear_;
    drawCallsLastFrame_ = batcher_->takeDrawCalls();
    std::vector<TextureId> deletes;
    deletes.swap(deferredDeletes_);
    for (TextureId id : deletes) destroyTexture(id);
}

platform::Image GlRenderer::redrawWhole() {
    if (!ok_ || inFrame_ || !shownValid_) return {};
    frames_->bindFor(keep_);
    gl_.Viewport(0, 0, width_, height_);
    gl_.Disable(GL_SCISSOR_TEST);
    batcher_->setTarget(width_, height_);
    batcher_->replay(shown_, {0, 0, width_, height_}, false, shownClear_);
    if (keep_ != Keep::Offscreen) frames_->drawn(keep_);
    return readPixels();
}

platform::Image GlRenderer::readPixels() {
    if (!ok_) return {};
    return frames_->read(shownValid_ ? keep_ : Keep::Whole, width_, height_);
}

bool GlRenderer::beforeSwap() {
    if (!ok_) return true;
    if (!windowStale_) return false;
    windowStale_ = false;
    frames_->beforeSwap(keep_, partial_, width_, height_);
    return true;
}

// Blocks until GL has carried out all the commands issued so far.
void GlRenderer::finish() {
    if (ok_) gl_.Finish();
}

}  // namespace engine::sdl
