#pragma once
// The renderer's shader programs: one per effect, sharing one vertex shader.
#include "engine/backend_sdl/GlApi.h"
#include "engine/render/Material.h"

namespace engine::sdl {

class GlPrograms {
  public:
    // The locations of one program's uniforms; -1 where the effect has none.
    struct Program {
        GLuint id = 0;
        GLint screen = -1, texel = -1, floats = -1, color = -1;
    };

    // Compiles the shared vertex shader and the plain sprite's program;
    // false (with a log line saying why) when either does not build. The
    // other effects' programs are built the first time they are asked for,
    // so the first frame does not wait for effects it does not show.
    bool build(GlApi& gl);
    void release(GlApi& gl);
    // The effect's program, built now if need be; id 0 (drawing nothing)
    // when it does not build, said once in the log.
    const Program& get(GlApi& gl, Effect effect);

    // Vertex attribute slots, bound before linking.
    enum Attribute { kPos = 0, kUv = 1, kLocal = 2, kColor = 3 };

  private:
    static constexpr int kEffects = 6;
    bool link(GlApi& gl, int effect);

    GLuint vertexShader_ = 0;
    Program programs_[kEffects];
    bool tried_[kEffects] = {};
};

}  // namespace engine::sdl
