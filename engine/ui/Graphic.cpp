/*
 * Draws pictures and texts as one quad each, multiplying colour, tint, cross-fade and the caller's
 * alpha. Text passes through two cached stages: a layout that breaks and sizes the lines for the
 * box, then a rasterised texture of the result. Each stage has its own key, so moving or
 * recolouring a text repeats neither. Text is measured in pixels after canvas scaling and divided
 * by that scale again when its quad is placed.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LineBreak.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

std::array<Vec2, 4> screenQuad(const Object& o, RectF r) {
    // Top-left, top-right, bottom-right, bottom-left as the picture is seen.
    const Transform& t = o.transform();
    auto at = [&](float x, float y) {
        Vec3 p = t.transformPoint({x, y, 0});
        return Vec2{p.x, p.y};
    };
    // Local y points up, so the top edge is r.y + r.h.
    return {at(r.x, r.y + r.h), at(r.x + r.w, r.y + r.h), at(r.x + r.w, r.y), at(r.x, r.y)};
}

std::string& defaultLanguageStore() {
    static std::string code = "en";
    return code;
}

}  // namespace

// ---------------------------------------------------------------- Graphic

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Applies the alpha at once, cancels a running fade and keeps a zero duration out of the
    // division in onUpdate.
    if (duration <= 0) {
        fadeAlpha_ = alpha;
        fadeDuration_ = 0;
        return;
    }
    // Starts from the alpha shown now, so a fade that interrupts another does not jump.
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = alpha;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
}

void Graphic::onUpdate() {
    if (fadeDuration_ <= 0) return;
    Engine& e = engine();
    fadeElapsed_ += float(fadeUnscaled_ ? e.unscaledDeltaTime() : e.deltaTime());
    // Capped at 1 so that a long frame ends exactly on the target. Fading from 1 to 0 over 0.5 s,
    // 0.2 s in gives t 0.4 and alpha 0.6.
    float t = std::min(1.0f, fadeElapsed_ / fadeDuration_);
    fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    // A zero duration marks that no fade is running.
    if (t >= 1) fadeDuration_ = 0;
}

Color Graphic::drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * fadeAlpha_};
}

bool Graphic::hitTest(Vec2 screen) const {
    return containsScreenPoint(*object(), screen);
}

// ---------------------------------------------------------------- Image

void Image::setNativeSize() {
    if (!sprite) return;
    RectI px = sprite->pixelRect();
    setRectSize(*object(), {float(px.w), float(px.h)});
}

RectF Image::drawnRect() const {
    RectF r = localRect(*object());
    if (!preserveAspect || !sprite) return r;
    RectI px = sprite->pixelRect();
    // An empty sprite or box has no usable aspect and would divide by zero below.
    if (px.w <= 0 || px.h <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float spriteAspect = float(px.w) / float(px.h);
    // The box is wider than the sprite: a square sprite in a 200 by 100 box becomes 100 wide and
    // moves 50 to the right.
    if (r.w / r.h > spriteAspect) {
        float w = r.h * spriteAspect;
        return {r.x + (r.w - w) / 2, r.y, w, r.h};
    }
    float h = r.w / spriteAspect;
    return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

void Image::draw(DrawContext& context, float alpha) {
    Color c = drawColor();
    c.a *= alpha;
    if (c.a <= 0) return;
    TextureId tex = 0;
    UvRect uv;
    if (sprite && sprite->texture) {
        tex = sprite->texture->id(context.renderer());
        uv = sprite->uv();
    }
    context.quad(tex, screenQuad(*object(), drawnRect()), c, material.get(), uv);
}

// ---------------------------------------------------------------- Text

void Text::setText(std::string text) {
    if (text.size() > kMaxLength) {
        // In UTF-8, bytes of the form 10xxxxxx continue a character. The cut moves back while the
        // first dropped byte is one of these, so no character is split and the result may be a few
        // bytes under the limit.
        std::size_t cut = kMaxLength;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        platform::log("text: cut a text of " + std::to_string(text.size()) + " bytes to " +
                      std::to_string(cut));
        text.resize(cut);
    }
    text_ = std::move(text);
}

void Text::setDefaultLanguage(std::string code) {
    defaultLanguageStore() = std::move(code);
}
const std::string& Text::defaultLanguage() {
    return defaultLanguageStore();
}

float Text::canvasScale() const {
    if (auto* canvas = object()->getComponentInParent<Canvas>()) return canvas->scaleFactor();
    return 1;
}

TextStyle Text::styleFor(float size, float scale) const {
    TextStyle s;
    s.language = language.empty() ? defaultLanguage() : language;
    // Whole pixels only: size 15 at scale 1.5 is 22.5 and becomes 23.
    s.pixelSize = std::round(size * scale);
    s.bold = bold;
    s.align = align;
    s.maxWidth = 0;  // lines are broken here, between words
    return s;
}

Text::Layout Text::layoutAt(int size, float scale, const RectF& box) {
    TextRasterizer& raster = engine().text();
    const TextStyle style = styleFor(float(size), scale);
    // The extra half pixel tolerates rounding in the scaled width; the overflow test below allows
    // the same.
    const float maxWidth = box.w > 0 ? box.w * scale + 0.5f : 0;
    BrokenLines broken = breakLines(text_, maxWidth, [&](std::string_view line) {
        return float(raster.measure(std::string(line), style).width);
    });
    Layout out;
    out.size = size;
    for (std::size_t i = 0; i < broken.lines.size(); ++i) {
        if (i) out.shown += '\n';
        out.shown += broken.lines[i];
    }
    const TextSize total = raster.measure(out.shown, style);
    out.overflow = broken.overflow || (box.w > 0 && total.width > box.w * scale + 0.5f) ||
                   (box.h > 0 && total.height > box.h * scale + 0.5f);
    return out;
}

const Text::Layout& Text::layout() {
    const float scale = canvasScale();
    const RectF r = localRect(*object());
    // Holds the settings the layout is cached by. A new setting that affects line breaks or size
    // must be added here, or a stale layout is returned.
    LayoutKey key{text_,    language.empty() ? defaultLanguage() : language,
                  fontSize, minSize,
                  maxSize,  bestFit,
                  bold,     r.w,
                  r.h,      scale};
    if (laidOut_ && key == layoutKey_) return layout_;
    layoutKey_ = std::move(key);
    laidOut_ = true;
    if (text_.empty()) {
        layout_ = Layout{bestFit ? maxSize : fontSize, {}, false};
    } else if (!bestFit) {
        layout_ = layoutAt(fontSize, scale, r);
    } else {
        int lo = std::min(minSize, maxSize), hi = std::max(minSize, maxSize);
        // Most texts fit at their largest size: try it first, so each of them
        // costs one measure at one size.
        Layout largest = layoutAt(hi, scale, r);
        // When even the smallest size overflows, that layout is kept, marked as overflowing, and
        // the search is skipped.
        Layout best = largest.overflow ? layoutAt(lo, scale, r) : std::move(largest);
        if (best.size != hi && !best.overflow) {
            --hi;  // the largest size was tried
            // Binary search in which lo always fits. For sizes 10 to 20 where 14 is the largest
            // that fits, 20 and 10 are tried first, then 15 fails and 12, 13 and 14 fit.
            while (lo < hi) {
                // Rounded up so that lo = mid makes progress: with lo 10 and hi 11, rounding down
                // would try 10 forever.
                const int mid = (lo + hi + 1) / 2;
                Layout at = layoutAt(mid, scale, r);
                if (!at.overflow) {
                    lo = mid;
                    best = std::move(at);
                } else {
                    hi = mid - 1;
                }
            }
        }
        layout_ = std::move(best);
    }
    return layout_;
}

int Text::resolvedFontSize() {
    return layout().size;
}

const std::string& Text::shownText() {
    return layout().shown;
}

bool Text::overflows() {
    return layout().overflow;
}

void Text::ensureRendered(TextRasterizer& rasterizer) {
    const float scale = canvasScale();
    const Layout& laid = layout();
    TextStyle style = styleFor(float(laid.size), scale);
    Key key{laid.shown,     style.language, int(style.pixelSize),
            style.maxWidth, style.bold,     style.align};
    // Compares the final lines and pixel size, so a new layout that gives the same picture is not
    // rasterised again.
    if (texture_ && key == key_) return;
    key_ = key;
    ++rasterized_;
    platform::Image picture =
        laid.shown.empty() ? platform::Image{} : rasterizer.render(laid.shown, style);
    if (texture_) {
        // Keeps the Texture object, so its backend texture can be updated instead of replaced.
        texture_->setImage(std::move(picture));
    } else {
        texture_ = Texture::create(std::move(picture), "text");
    }
}

void Text::draw(DrawContext& context, float alpha) {
    Color c = drawColor();
    c.a *= alpha;
    if (c.a <= 0) return;
    // Scaled to nothing (a panel not open yet): no need to rasterise it now.
    const Affine m = object()->transform().localToWorld();
    // A zero determinant means the quad has no area.
    if (m.a * m.d - m.b * m.c == 0) return;
    ensureRendered(engine().text());
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return;
    const float scale = canvasScale();
    // Back from pixels to local units: 300 pixels at scale 1.5 are 200 units.
    const float w = float(texture_->width()) / scale, h = float(texture_->height()) / scale;
    const RectF r = localRect(*object());
    // Centred unless an alignment below overrides it. Text 60 wide in a box of 100 starts at 20,
    // at 0 for Left and at 40 for Right.
    float x = r.x + (r.w - w) / 2;
    if (align == TextAlign::Left) x = r.x;
    if (align == TextAlign::Right) x = r.x + r.w - w;
    float y = r.y + (r.h - h) / 2;
    // With y up, the top is the high end of the box.
    if (verticalAlign == VerticalAlign::Top) y = r.y + r.h - h;
    if (verticalAlign == VerticalAlign::Bottom) y = r.y;
    context.quad(texture_->id(context.renderer()), screenQuad(*object(), {x, y, w, h}), c,
                 material.get());
}

}  // namespace engine
