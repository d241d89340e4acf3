#pragma once
// Screen-space drawing after the world: anything that draws quads itself (the
// UI canvases) implements DrawRoot and registers while it is live. Each frame
// the render pass draws every camera's world, then every registered root in
// ascending sort key (a higher key draws later, on top), then the GUI overlay.
#include <array>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/Math.h"

namespace engine {

// The view of pixels with the origin at the bottom-left and y up (how UI
// layouts think) into framebuffer pixels (origin top-left, y down).
inline Affine yUpPixels(int screenHeight) {
    Affine m;
    m.d = -1;
    m.ty = float(screenHeight);
    return m;
}

// Texture coordinates of a rectangle of a texture (origin top-left, 0..1).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class DrawContext {
  public:
    DrawContext(RenderBackend& renderer, TextRasterizer* text, int screenWidth, int screenHeight);

    RenderBackend& renderer() { return renderer_; }
    // Null when no text rasteriser is available.
    TextRasterizer* text() { return text_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // The space the corner helpers take their points in; identity (framebuffer
    // pixels, y down) unless a root sets another.
    const Affine& view() const { return view_; }
    void setView(const Affine& view) { view_ = view; }
    // World to framebuffer pixels of the camera drawn last (the one on top), for
    // world-space canvases; identity when there is no camera.
    const Affine& cameraView() const { return cameraView_; }
    bool hasCamera() const { return hasCamera_; }
    void setCameraView(const Affine& view) {
        cameraView_ = view;
        hasCamera_ = true;
    }

    // Clip rectangles nest: each push intersects with the one in force. Quads
    // emitted meanwhile are only drawn inside it.
    void pushClip(const RectI& framebufferRect);
    void popClip();
    bool clipping() const { return !clips_.empty(); }
    RectI currentClip() const {
        return clips_.empty() ? RectI{0, 0, width_, height_} : clips_.back();
    }

    // Sends a quad to the renderer as it is (the clip in force is applied).
    void emit(DrawQuad quad);

    // A quad from four corners in the view's space, in the order top-left,
    // top-right, bottom-right, bottom-left as the picture is seen upright.
    void quad(TextureId texture, const std::array<Vec2, 4>& corners, Color color,
              const Material* material = nullptr, UvRect uv = {});
    // An axis-aligned rectangle in the view's space: x, y of its bottom-left corner
    // when the view is y up (top-left when y down), width and height.
    void rect(TextureId texture, float x, float y, float w, float h, Color color,
              const Material* material = nullptr, UvRect uv = {});

    // Builds the quad without emitting it.
    DrawQuad makeQuad(TextureId texture, const std::array<Vec2, 4>& corners, Color color,
                      const Material* material, UvRect uv) const;

    int quadsEmitted() const { return emitted_; }

  private:
    RenderBackend& renderer_;
    TextRasterizer* text_;
    int width_, height_;
    Affine view_;
    Affine cameraView_;
    bool hasCamera_ = false;
    std::vector<RectI> clips_;
    int emitted_ = 0;
};

class DrawRoot {
  public:
    DrawRoot() = default;
    DrawRoot(const DrawRoot&) = delete;
    DrawRoot& operator=(const DrawRoot&) = delete;
    virtual ~DrawRoot();

    // Roots draw in ascending key; equal keys keep their registration order.
    virtual int drawSortKey() const { return 0; }
    virtual void drawRoot(DrawContext& context) = 0;

    // A root is drawn only while registered (a canvas registers when it is
    // enabled and unregisters when disabled). Destruction unregisters.
    void registerDrawRoot();
    void unregisterDrawRoot();
    bool drawRootRegistered() const { return registered_; }

  private:
    bool registered_ = false;
};

// The registered roots in drawing order.
std::vector<DrawRoot*> drawRootsInOrder();

}  // namespace engine
