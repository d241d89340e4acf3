#pragma once
// What a canvas draws: images and texts. Every graphic has a colour (alpha
// included), an optional material, a "catches taps" flag (raycastTarget) and a
// second alpha that crossFadeAlpha animates, so fading never touches the
// colour that game code set.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    std::shared_ptr<Material> material;  // nullptr: the plain sprite effect
    bool raycastTarget = true;

    // Fades the extra alpha to `alpha` over `duration` seconds of game time
    // (or of real time with ignoreTimeScale). A duration of 0 or less sets it
    // at once. A new fade replaces the one under way.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    float fadeAlpha() const { return fadeAlpha_; }
    bool fading() const { return fadeDuration_ > 0; }

    // Multiplies the colour; set by buttons' colour-tint states.
    Color tint{1, 1, 1, 1};

    // The colour that reaches the screen without alpha groups.
    Color drawColor() const;

    // Draws into the context; alpha is the product of the alpha groups above.
    virtual void draw(DrawContext& context, float alpha) = 0;
    // Whether a screen point (pixels, y up) hits this graphic.
    virtual bool hitTest(Vec2 screen) const;

  protected:
    void onUpdate() override;

  private:
    float fadeAlpha_ = 1;
    float fadeFrom_ = 1, fadeTo_ = 1;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    bool fadeUnscaled_ = false;
};

// A sprite stretched over the element's rectangle (or fitted inside it with
// preserveAspect). Without a sprite it is a plain rectangle of its colour.
class Image : public Graphic {
  public:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;

    // Resizes the element to the sprite's pixel size.
    void setNativeSize();
    // The rectangle actually covered, in the element's local space.
    RectF drawnRect() const;

    void draw(DrawContext& context, float alpha) override;

    // For skipping what lies hidden beneath opaque pictures. The drawn
    // rectangle on the screen (pixels, y up) while the element is neither
    // turned nor mirrored; nothing otherwise.
    std::optional<RectF> screenRect() const;
    // Whether every pixel it draws is opaque, given full alpha: a plain
    // rectangle or a sprite of an opaque picture, with an effect that keeps
    // alpha.
    bool paintsOpaque() const;
    // Whether parts of it may be left out (its effect looks only at the
    // picture, not at where on the quad a pixel lies).
    bool cuttable() const;
    // Draws all of it except the hole (screen pixels, y up), as up to four
    // pieces around it; needs screenRect().
    void drawAround(DrawContext& context, float alpha, RectF hole);

  private:
    // What a draw sends: colour, texture and its coordinates; nothing when
    // it would not show.
    struct Paint {
        Color color;
        TextureId texture = 0;
        UvRect uv;
    };
    std::optional<Paint> paint(DrawContext& context, float alpha) const;
};

enum class VerticalAlign { Top, Middle, Bottom };

// A string drawn through the backend's text rasteriser. The rasterised picture
// is kept and made again only when the string, the size in pixels, the style
// or the language change. Lines wrap at the element's width, only where the
// language allows a break (between words; see LineBreak.h), so a word is never
// split: a word wider than the box makes the text overflow instead.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    // Longer texts are cut (at a character boundary, with a log line): a title
    // or a sentence is far shorter, and laying out megabytes stalls the frame.
    static constexpr std::size_t kMaxLength = 1024;  // bytes of UTF-8

    void setText(std::string text);
    const std::string& text() const { return text_; }

    int fontSize = 24;
    // Best fit: the largest size from minSize to maxSize at which the text,
    // broken between words, fits the rectangle (fontSize is not used then),
    // preferring a size at which every Chinese or Japanese word kept whole
    // (LineBreak.h) stays on one line; minSize when none fits.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    // Picks the font; empty: the default language.
    std::string language;

    // The language used when this text sets none: its engine's TextLanguage.
    const std::string& defaultLanguage() const;

    // The size in reference units that will be drawn (after best fit).
    int resolvedFontSize();
    // The text as drawn: its lines joined by '\n'.
    const std::string& shownText();
    // True when the text at its drawn size is wider or taller than its
    // rectangle, or a word alone is wider (a box too small for its words).
    bool overflows();
    // How many times the text was rasterised (for tests and benchmarks).
    int rasterizeCount() const { return rasterized_; }

    void draw(DrawContext& context, float alpha) override;

  private:
    struct Key {
        std::string text, language;
        int pixelSize = 0, maxWidth = 0;
        bool bold = false;
        TextAlign align = TextAlign::Center;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // The line breaking and best fit of the current text, kept until the text,
    // its box, the canvas scale or a setting that changes the layout changes.
    struct LayoutKey {
        std::string text, language;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bestFit = false, bold = false;
        float width = 0, height = 0, scale = 0;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    struct Layout {
        int size = 0;
        std::string shown;
        bool overflow = false;
        // A word that should stay whole was broken to fit (see LineBreak.h).
        bool splitWords = false;
    };
    float canvasScale() const;
    TextStyle styleFor(float size, float scale) const;
    const Layout& layout();
    Layout layoutAt(int size, float scale, const RectF& box);
    void ensureRendered(TextRasterizer& rasterizer);

    std::string text_;
    LayoutKey layoutKey_;
    Layout layout_;
    bool laidOut_ = false;
    Key key_;
    std::shared_ptr<Texture> texture_;
    int rasterized_ = 0;
};

// The language of the texts that name none (the current menu language), one
// per engine: the run installs it and sets it back to the default when it
// ends. Without one, texts use the default.
class TextLanguage : public FrameSystem {
  public:
    static constexpr const char* kDefault = "en";

    // The engine's, or null when it has none.
    static TextLanguage* of(const Engine& engine) { return engine.system<TextLanguage>(); }
    // The engine's, added with the default when it has none. Call it outside
    // a frame.
    static TextLanguage& install(Engine& engine);

    const std::string& code() const { return code_; }
    void set(std::string code) { code_ = std::move(code); }
    void reset() { code_ = kDefault; }

  private:
    std::string code_ = kDefault;
};

}  // namespace engine
