#include "engine/backend_sdl/GlBatcher.h"

#include <algorithm>
#include <cstddef>

namespace engine::sdl {

namespace {

constexpr int kMaxQuads = 2048;  // per draw call; 4 vertices each fit 16-bit indices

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

bool inside(const RectI& r, const RectI& outer) {
    return outer.x <= r.x && outer.y <= r.y && outer.x + outer.w >= r.x + r.w &&
           outer.y + outer.h >= r.y + r.h;
}

}  // namespace

bool BatchState::operator==(const BatchState& o) const {
    return texture == o.texture && effect == o.effect && f0 == o.f0 && f1 == o.f1 && c0 == o.c0 &&
           additive == o.additive && blend == o.blend && clipped == o.clipped &&
           (!clipped || sameRect(clip, o.clip));
}

bool QuadRecord::operator==(const QuadRecord& o) const {
    if (!(state == o.state) || textureVersion != o.textureVersion) return false;
    for (int i = 0; i < 4; ++i) {
        const GlVertex &a = v[i], &b = o.v[i];
        if (a.x != b.x || a.y != b.y || a.u != b.u || a.v != b.v || a.r != b.r || a.g != b.g ||
            a.b != b.b || a.a != b.a)
            return false;  // the quad-local corners are the same for every quad
    }
    return true;
}

bool QuadRecord::covers(const RectI& r) const {
    // Opaque pixels over every pixel centre of r: blending is off only for
    // opaque textures through effects that keep their alpha, and an upright
    // rectangle inside its clip leaves no pixel of r out.
    if (state.blend) return false;
    if (state.clipped && !inside(r, state.clip)) return false;
    if (v[0].y != v[1].y || v[1].x != v[2].x || v[2].y != v[3].y || v[3].x != v[0].x) return false;
    const float x0 = std::min(v[0].x, v[1].x), x1 = std::max(v[0].x, v[1].x);
    const float y0 = std::min(v[0].y, v[3].y), y1 = std::max(v[0].y, v[3].y);
    // Whole pixels, so no rounding at an edge can leave a row out.
    return x0 <= float(r.x) && x1 >= float(r.x + r.w) && y0 <= float(r.y) && y1 >= float(r.y + r.h);
}

QuadBatcher::QuadBatcher(GlApi& gl, GlPrograms& programs, const GlTextures& textures)
    : gl_(gl), programs_(programs), textures_(textures) {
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
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::size_t(kMaxQuads) * 4 * sizeof(GlVertex)),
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
}

QuadBatcher::~QuadBatcher() {
    if (white_) gl_.DeleteTextures(1, &white_);
    if (vbo_) gl_.DeleteBuffers(1, &vbo_);
    if (ibo_) gl_.DeleteBuffers(1, &ibo_);
}

void QuadBatcher::push(const BatchState& state, const GlVertex* v) {
    if (vertices_.empty()) {
        batch_ = state;
    } else if (!(state == batch_) || vertices_.size() >= std::size_t(kMaxQuads) * 4) {
        flush();
        batch_ = state;
    }
    vertices_.insert(vertices_.end(), v, v + 4);
}

void QuadBatcher::replay(const std::vector<QuadRecord>& draws, const RectI& area, bool scissored,
                         Color clear) {
    // Whatever lies under the last draw that covers the area with opaque
    // pixels cannot show: start there, with nothing to clear. A covering
    // draw of one colour is a clear itself, which costs the software
    // rasteriser no shader (a black fade over the whole screen).
    std::size_t first = draws.size();
    while (first > 0 && !draws[first - 1].covers(area)) --first;
    if (first > 0 && draws[first - 1].plain) clear = draws[first - 1].plainColor;
    if (first == 0 || draws[first - 1].plain) {
        gl_.ClearColor(clear.r, clear.g, clear.b, clear.a);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
    } else {
        --first;
    }
    for (std::size_t i = first; i < draws.size(); ++i) {
        const QuadRecord& rec = draws[i];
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

// Program, texture, uniforms, blending and scissor of the current batch.
void QuadBatcher::bindState(const GlPrograms::Program& p) {
    gl_.UseProgram(p.id);
    gl_.Uniform2f(p.screen, float(width_), float(height_));
    GLuint tex = white_;
    int tw = 1, th = 1;
    if (const GlTextures::Info* info = batch_.texture ? textures_.find(batch_.texture) : nullptr) {
        tex = info->gl;
        tw = info->width;
        th = info->height;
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
}

void QuadBatcher::flush() {
    if (vertices_.empty()) return;
    bindState(programs_.get(gl_, batch_.effect));
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(GlVertex)),
                      vertices_.data());
    const GLsizei stride = sizeof(GlVertex);
    for (GLuint a : {GlPrograms::kPos, GlPrograms::kUv, GlPrograms::kLocal, GlPrograms::kColor})
        gl_.EnableVertexAttribArray(a);
    // Vertex attributes name byte offsets into the bound buffer as pointers:
    // the OpenGL ES 2 interface has no other way.
    // NOLINTBEGIN(performance-no-int-to-ptr)
    gl_.VertexAttribPointer(GlPrograms::kPos, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(GlVertex, x)));
    gl_.VertexAttribPointer(GlPrograms::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(GlVertex, u)));
    gl_.VertexAttribPointer(GlPrograms::kLocal, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(GlVertex, lx)));
    gl_.VertexAttribPointer(GlPrograms::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(GlVertex, r)));
    // NOLINTEND(performance-no-int-to-ptr)
    const GLsizei indexCount = GLsizei(vertices_.size() / 4 * 6);
    gl_.DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
}

int QuadBatcher::takeDrawCalls() {
    const int n = drawCalls_;
    drawCalls_ = 0;
    return n;
}

}  // namespace engine::sdl
