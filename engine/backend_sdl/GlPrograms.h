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

    // Compiles and links every effect's program; false (with a log line
    // saying why) when any does not build.
    bool build(GlApi& gl);
    void release(GlApi& gl);
    const Program& operator[](Effect effect) const { return programs_[static_cast<int>(effect)]; }

    // Vertex attribute slots, bound before linking.
    enum Attribute { kPos = 0, kUv = 1, kLocal = 2, kColor = 3 };

  private:
    static constexpr int kEffects = 6;
    Program programs_[kEffects];
};

}  // namespace engine::sdl
