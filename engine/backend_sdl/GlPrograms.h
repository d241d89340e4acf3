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

    void release(GlApi& gl);
    // The effect's program, built now if need be (the shared vertex shader
    // with the first of them); id 0 (drawing nothing) when it does not build,
    // said once in the log. Nothing is compiled before a program is asked
    // for: the driver's first compile sets up its compiler (about 4 ms of
    // software GL), which the first frame, a clear, does not wait for.
    const Program& get(GlApi& gl, Effect effect);

    // Vertex attribute slots, bound before linking.
    enum Attribute { kPos = 0, kUv = 1, kLocal = 2, kColor = 3 };

  private:
    static constexpr int kEffects = 6;
    bool link(GlApi& gl, int effect);

    GLuint vertexShader_ = 0;
    bool vertexTried_ = false;
    Program programs_[kEffects];
    bool tried_[kEffects] = {};
};

}  // namespace engine::sdl
