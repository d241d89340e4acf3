/*
 * Turns images and strings into coloured quads for a DrawContext. Positions start in the element's
 * local rectangle and go through its transform to screen pixels, while the colour is multiplied by
 * the tint, the running fade and the group alpha passed in. An image can also report its upright
 * screen rectangle and draw itself around a hole, so that a caller can leave out hidden parts. A
 * text goes through two caches, first the broken lines with their chosen size, then the texture
 * rasterised from them; draw brings both up to date before it uses the texture.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LineBreak.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

// Local y runs upward, so the top corners lie at r.y + r.h. Each corner is transformed on its own,
// which keeps the quad right for a turned element.
std::array<Vec2, 4> screenQuad(const Object& o, RectF r) {
    // Top-left, top-right, bottom-right, bottom-left as the picture is seen.
    const Transform& t = o.transform();
    auto at = [&](float x, float y) {
        Vec3 p = t.transformPoint({x, y, 0});
        return Vec2{p.x, p.y};
    };
    return {at(r.x, r.y + r.h), at(r.x + r.w, r.y + r.h), at(r.x + r.w, r.y), at(r.x, r.y)};
}

}  // namespace

// ---------------------------------------------------------------- Graphic

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        // Clearing the duration also ends a fade under way; otherwise the next update would
        // overwrite the alpha set here.
        fadeAlpha_ = alpha;
        fadeDuration_ = 0;
        return;
    }
    // Starts from the alpha reached so far, so replacing a fade midway makes no jump: stopped at
    // 0.4, a new fade to 1 runs from 0.4.
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = alpha;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
}

void Graphic::onUpdate() {
    if (fadeDuration_ <= 0) return;
    Engine& e = engine();
    fadeElapsed_ += float(fadeUnscaled_ ? e.clock().unscaledDeltaTime() : e.clock().deltaTime());
    // The clamp keeps a long frame from overshooting: 0.3 s elapsed of a 0.2 s fade gives t = 1,
    // and the duration then drops to 0 to mark the fade as done.
    float t = std::min(1.0f, fadeElapsed_ / fadeDuration_);
    fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    if (t >= 1) fadeDuration_ = 0;
}

Color Graphic::drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * fadeAlpha_};
}

// Tests the whole element rectangle, so the margins that preserveAspect leaves empty on an image
// count as hits too.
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
    if (px.w <= 0 || px.h <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float spriteAspect = float(px.w) / float(px.h);
    // The box is wider than the sprite, so the height stays and the width shrinks. A square sprite
    // in a 200 by 100 box gets w = 100 and x moves by 50 to centre it.
    if (r.w / r.h > spriteAspect) {
        float w = r.h * spriteAspect;
        return {r.x + (r.w - w) / 2, r.y, w, r.h};
    }
    float h = r.w / spriteAspect;
    return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

std::optional<Image::Paint> Image::paint(DrawContext& context, float alpha) const {
    Paint p;
    p.color = drawColor();
    p.color.a *= alpha;
    if (p.color.a <= 0) return std::nullopt;
    if (sprite && sprite->texture) {
        p.texture = sprite->texture->id(context.renderer());
        p.uv = sprite->uv();
    }
    return p;
}

void Image::draw(DrawContext& context, float alpha) {
    if (const std::optional<Paint> p = paint(context, alpha))
        context.quad(p->texture, screenQuad(*object(), drawnRect()), p->color, material.get(),
                     p->uv);
}

std::optional<RectF> Image::screenRect() const {
    const RectF r = drawnRect();
    const Transform& t = object()->transform();
    // Three corners are enough, since an affine map turns the rectangle into a parallelogram. The
    // comparisons below are exact, so even a tiny turn gives nothing, as does an element without
    // width or height.
    const Vec3 bl = t.transformPoint({r.x, r.y, 0});
    const Vec3 tr = t.transformPoint({r.x + r.w, r.y + r.h, 0});
    const Vec3 tl = t.transformPoint({r.x, r.y + r.h, 0});
    // Axis-aligned and upright: the left edge is vertical, the top one level.
    if (bl.x != tl.x || tl.y != tr.y || tr.x <= bl.x || tr.y <= bl.y) return std::nullopt;
    return RectF{bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
}

bool Image::paintsOpaque() const {
    if (sprite && (!sprite->texture || !sprite->texture->opaque())) return false;
    if (!material) return true;
    // The blur averages opaque pixels and darkens them: still opaque.
    return material->effect() == Effect::Sprite || material->effect() == Effect::BlurFade;
}

bool Image::cuttable() const {
    // Stricter than paintsOpaque: a BlurFade picture can hide what lies beneath it but must itself
    // be drawn whole.
    return !material || material->effect() == Effect::Sprite;
}

void Image::drawAround(DrawContext& context, float alpha, RectF hole) {
    const std::optional<RectF> at = screenRect();
    if (!at) return draw(context, alpha);
    const std::optional<Paint> look = paint(context, alpha);
    if (!look) return;
    const UvRect uv = look->uv;
    const RectF r = *at;
    const float x0 = r.x, x1 = r.x + r.w, y0 = r.y, y1 = r.y + r.h;
    // Clamping keeps a hole that lies partly or wholly outside from breaking the pieces. For an
    // image from x = 0 to 100 and a hole from 150 to 200, both edges become 100, so the left piece
    // spans the full width.
    const float hx0 = std::clamp(hole.x, x0, x1), hx1 = std::clamp(hole.x + hole.w, x0, x1);
    const float hy0 = std::clamp(hole.y, y0, y1), hy1 = std::clamp(hole.y + hole.h, y0, y1);
    // The texture's v runs from the top of the rectangle down.
    auto piece = [&](float px0, float py0, float px1, float py1) {
        if (px1 <= px0 || py1 <= py0) return;
        UvRect p;
        // u follows x, but v is measured from the top edge y1. With a 100 by 100 image at the
        // origin, uv from 0 to 1 and the hole's top at 60, the piece above gets v from 0 to 0.4.
        p.u0 = uv.u0 + (px0 - x0) / r.w * (uv.u1 - uv.u0);
        p.u1 = uv.u0 + (px1 - x0) / r.w * (uv.u1 - uv.u0);
        p.v0 = uv.v0 + (y1 - py1) / r.h * (uv.v1 - uv.v0);
        p.v1 = uv.v0 + (y1 - py0) / r.h * (uv.v1 - uv.v0);
        context.rect(look->texture, px0, py0, px1 - px0, py1 - py0, look->color, material.get(), p);
    };
    // The first two pieces take the full width and the other two only the hole's height, so no
    // area is drawn twice, which would show with a translucent colour.
    piece(x0, hy1, x1, y1);    // above the hole, full width
    piece(x0, y0, x1, hy0);    // below it
    piece(x0, hy0, hx0, hy1);  // left of it
    piece(hx1, hy0, x1, hy1);  // right of it
}

// ---------------------------------------------------------------- Text

void Text::setText(std::string text) {
    if (text.size() > kMaxLength) {
        // text[cut] is the first byte dropped. While it is a UTF-8 continuation byte the cut lies
        // inside a character and moves back: a three-byte character starting at byte 1023 gives a
        // cut of 1023.
        std::size_t cut = kMaxLength;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        platform::log("text: cut a text of " + std::to_string(text.size()) + " bytes to " +
                      std::to_string(cut));
        text.resize(cut);
    }
    text_ = std::move(text);
}

TextLanguage& TextLanguage::install(Engine& engine) {
    // A second call returns the existing system with the language it has now, not reset to the
    // default.
    if (TextLanguage* language = of(engine)) return *language;
    return engine.addSystem(std::make_unique<TextLanguage>());
}

const std::string& Text::defaultLanguage() const {
    // Static because a reference is returned, which must outlive the call.
    static const std::string fallback = TextLanguage::kDefault;
    const TextLanguage* current = TextLanguage::of(engine());
    return current ? current->code() : fallback;
}

float Text::canvasScale() const {
    if (auto* canvas = object()->components().inParent<Canvas>()) return canvas->scaleFactor();
    return 1;
}

TextStyle Text::styleFor(float size, float scale) const {
    TextStyle s;
    s.language = language.empty() ? defaultLanguage() : language;
    s.pixelSize = std::round(size * scale);
    s.bold = bold;
    s.align = align;
    s.maxWidth = 0;  // lines are broken here, between words
    return s;
}

Text::Layout Text::layoutAt(int size, float scale, const RectF& box) {
    TextRasterizer& raster = engine().text();
    const TextStyle style = styleFor(float(size), scale);
    // Measuring is done in screen pixels, so the box is scaled too, with half a pixel of
    // tolerance: 200 units at scale 1.5 allow 300.5 pixels.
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
    // The breaking measured single lines for width only; the joined text is measured again to get
    // the total height.
    const TextSize total = raster.measure(out.shown, style);
    out.overflow = broken.overflow || (box.w > 0 && total.width > box.w * scale + 0.5f) ||
                   (box.h > 0 && total.height > box.h * scale + 0.5f);
    out.splitWords = broken.splitWords;
    return out;
}

const Text::Layout& Text::layout() {
    const float scale = canvasScale();
    const RectF r = localRect(*object());
    // The settings are public fields that change without notice, so each call compares them all. A
    // new setting that affects the layout must join this key, or a stale layout is returned.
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
        const int lo = std::min(minSize, maxSize), hi = std::max(minSize, maxSize);
        // Most texts fit at their largest size: try it first, so each of them
        // costs one measure at one size.
        Layout largest = layoutAt(hi, scale, r);
        auto whole = [](const Layout& l) { return !l.overflow && !l.splitWords; };
        auto fits = [](const Layout& l) { return !l.overflow; };
        if (whole(largest)) {
            layout_ = std::move(largest);
            return layout_;
        }
        // The largest size in [lo, hi - 1] passing `test`, or nothing.
        auto search = [&](auto test) -> std::optional<Layout> {
            // Testing the smallest size first gives the loop its invariant: best is the layout at
            // size a and passes the test. Halving the range relies on smaller sizes passing
            // whenever a larger one does.
            Layout smallest = layoutAt(lo, scale, r);
            if (!test(smallest)) return std::nullopt;
            Layout best = std::move(smallest);
            int a = lo, b = hi - 1;
            while (a < b) {
                // Rounds up so that the range always shrinks: with a = 10 and b = 11, rounding
                // down would try 10 again and never end.
                const int mid = (a + b + 1) / 2;
                Layout at = layoutAt(mid, scale, r);
                if (test(at)) {
                    a = mid;
                    best = std::move(at);
                } else {
                    b = mid - 1;
                }
            }
            return best;
        };
        // Shrink to keep words whole first; break one only when no size can.
        std::optional<Layout> found = search(whole);
        // The search left out the size hi, so the layout already made there is tried before
        // searching smaller sizes that also break words. When nothing fits, the layout at lo is
        // kept with its overflow flag set.
        if (!found && fits(largest)) found = std::move(largest);
        if (!found) found = search(fits);
        Layout best = found ? std::move(*found) : layoutAt(lo, scale, r);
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
    // Built from the result of the layout, not its inputs: a box that grows without changing the
    // lines or the pixel size keeps the picture.
    Key key{laid.shown,     style.language, int(style.pixelSize),
            style.maxWidth, style.bold,     style.align};
    if (texture_ && key == key_) return;
    key_ = key;
    ++rasterized_;
    platform::Image picture =
        laid.shown.empty() ? platform::Image{} : rasterizer.render(laid.shown, style);
    if (texture_) {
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
    if (m.a * m.d - m.b * m.c == 0) return;
    ensureRendered(engine().text());
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return;
    const float scale = canvasScale();
    // The texture is in screen pixels but the quad is in local units, which the canvas scales up
    // again: 300 pixels at scale 1.5 are 200 units.
    const float w = float(texture_->width()) / scale, h = float(texture_->height()) / scale;
    const RectF r = localRect(*object());
    float x = r.x + (r.w - w) / 2;
    if (align == TextAlign::Left) x = r.x;
    if (align == TextAlign::Right) x = r.x + r.w - w;
    float y = r.y + (r.h - h) / 2;
    if (verticalAlign == VerticalAlign::Top) y = r.y + r.h - h;
    if (verticalAlign == VerticalAlign::Bottom) y = r.y;
    context.quad(texture_->id(context.renderer()), screenQuad(*object(), {x, y, w, h}), c,
                 material.get());
}

}  // namespace engine
