/*
 * Builds the GL programs that the batcher draws with, one per effect, each the first time it is
 * asked for. A request goes from get through link to linkProgram and compile, which join the
 * shared vertex shader to a common fragment header plus the body picked by effect index. The
 * result, or the fact that the build failed, is remembered in the member arrays, so later requests
 * are a plain lookup until release empties them. Building and releasing both need the GL context
 * to be current.
 */
#include "engine/backend_sdl/GlPrograms.h"

#include <string>

#include "platform/log/Log.h"

namespace engine::sdl {

namespace {

// Turns framebuffer pixels, with y growing downwards, into clip space, where y grows upwards. With
// uScreen at 800 x 600, (0, 0) becomes (-1, 1), (400, 150) becomes (0, 0.5) and (800, 600) becomes
// (1, -1).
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

// Goes in front of each effect body, so the #version line has to stay its very first text.
// Fragment shaders in OpenGL ES 2 need not support highp, hence the fallback to mediump. The
// uniform names must match the strings that link looks up.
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

// Returns a shader the caller must delete, or 0 after logging the driver's message and deleting
// the failed shader.
GLuint compile(GlApi& gl, GLenum type, const char* source) {
    GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint okFlag = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &okFlag);
    if (!okFlag) {
        char info[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof info, nullptr, info);
        platform::log(std::string("render: shader does not compile: ") + info);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Links the shared vertex shader with one effect's fragment shader; 0 when
// either step fails.
GLuint linkProgram(GlApi& gl, GLuint vs, const char* body) {
    const std::string source = std::string(kFragmentHeader) + body;
    GLuint fs = compile(gl, GL_FRAGMENT_SHADER, source.c_str());
    if (!fs) return 0;
    GLuint prog = gl.CreateProgram();
    gl.AttachShader(prog, vs);
    gl.AttachShader(prog, fs);
    // Attribute slots take effect only at the next link, so they are bound before LinkProgram.
    // Fixed slots let the batcher use the same vertex layout with every program.
    gl.BindAttribLocation(prog, GlPrograms::kPos, "aPos");
    gl.BindAttribLocation(prog, GlPrograms::kUv, "aUv");
    gl.BindAttribLocation(prog, GlPrograms::kLocal, "aLocal");
    gl.BindAttribLocation(prog, GlPrograms::kColor, "aColor");
    gl.LinkProgram(prog);
    // While attached, the fragment shader is only marked for deletion and goes away with the
    // program. The vertex shader is left alone because the other effects link against it too.
    gl.DeleteShader(fs);
    GLint linked = 0;
    gl.GetProgramiv(prog, GL_LINK_STATUS, &linked);
    if (!linked) {
        char info[1024] = {};
        gl.GetProgramInfoLog(prog, sizeof info, nullptr, info);
        platform::log(std::string("render: shader program does not link: ") + info);
        gl.DeleteProgram(prog);
        return 0;
    }
    return prog;
}

}  // namespace

// Marks the effect as tried before anything can fail: get runs for every batch, and a broken
// shader would otherwise be compiled and logged each time. On failure the entry keeps id 0.
bool GlPrograms::link(GlApi& gl, int effect) {
    tried_[effect] = true;
    // A separate flag is needed because a vertexShader_ of 0 can mean either not compiled yet or
    // failed.
    if (!vertexTried_) {
        vertexTried_ = true;
        vertexShader_ = compile(gl, GL_VERTEX_SHADER, kVertexShader);
    }
    if (!vertexShader_) return false;
    const GLuint prog = linkProgram(gl, vertexShader_, kFragmentBodies[effect]);
    if (!prog) return false;
    Program& p = programs_[effect];
    p.id = prog;
    // A uniform the linked program does not use has location -1. Tint, for example, reads uC but
    // neither uTexel nor uF, so bindState skips those two.
    p.screen = gl.GetUniformLocation(prog, "uScreen");
    p.texel = gl.GetUniformLocation(prog, "uTexel");
    p.floats = gl.GetUniformLocation(prog, "uF");
    p.color = gl.GetUniformLocation(prog, "uC");
    // Uniform1i writes to the program in use, so it is selected first. The sampler value stays
    // with the program, and unit 0 matches the GL_TEXTURE0 that bindState activates.
    gl.UseProgram(prog);
    gl.Uniform1i(gl.GetUniformLocation(prog, "uTex"), 0);
    return true;
}

// The enum value indexes the bodies, the programs and the tried flags alike, so a new effect must
// extend all three in the same order. The returned reference points into programs_, whose entries
// release resets.
const GlPrograms::Program& GlPrograms::get(GlApi& gl, Effect effect) {
    const int e = static_cast<int>(effect);
    if (!tried_[e]) link(gl, e);
    return programs_[e];
}

void GlPrograms::release(GlApi& gl) {
    for (auto& p : programs_)
        if (p.id) gl.DeleteProgram(p.id);
    // Clearing the ids and flags makes a second release harmless and lets a later get build
    // everything afresh.
    for (auto& p : programs_) p = {};
    if (vertexShader_) gl.DeleteShader(vertexShader_);
    vertexShader_ = 0;
    vertexTried_ = false;
    for (bool& t : tried_) t = false;
}

}  // namespace engine::sdl
