#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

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
    return {at(r.x, r.y + r.h), at(r.x + r.w, r.y + r.h), at(r.x + r.w, r.y), at(r.x, r.y)};
}

std::string& defaultLanguageStore() {
    static std::string code = "en";
    return code;
}

}  // namespace

// ---------------------------------------------------------------- Graphic

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        fadeAlpha_ = alpha;
        fadeDuration_ = 0;
        return;
    }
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
    float t = std::min(1.0f, fadeElapsed_ / fadeDuration_);
    fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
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
    if (px.w <= 0 || px.h <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float spriteAspect = float(px.w) / float(px.h);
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
    s.pixelSize = std::round(size * scale);
    s.bold = bold;
    s.align = align;
    RectF r = localRect(*object());
    s.maxWidth = r.w > 0 ? int(std::floor(r.w * scale)) : 0;
    return s;
}

int Text::resolvedFontSize() {
    if (!bestFit) return fontSize;
    if (text_.empty()) return maxSize;
    TextRasterizer& raster = engine().text();
    const float scale = canvasScale();
    const RectF r = localRect(*object());
    auto fits = [&](int size) {
        TextSize m = raster.measure(text_, styleFor(float(size), scale));
        return m.width <= r.w * scale + 0.5f && m.height <= r.h * scale + 0.5f;
    };
    int lo = std::min(minSize, maxSize), hi = std::max(minSize, maxSize);
    if (!fits(lo)) return lo;
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

void Text::ensureRendered(TextRasterizer& rasterizer) {
    const float scale = canvasScale();
    TextStyle style = styleFor(float(resolvedFontSize()), scale);
    Key key{text_, style.language, int(style.pixelSize), style.maxWidth, style.bold, style.align};
    if (texture_ && key == key_) return;
    key_ = key;
    ++rasterized_;
    platform::Image picture = text_.empty() ? platform::Image{} : rasterizer.render(text_, style);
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
    ensureRendered(engine().text());
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return;
    const float scale = canvasScale();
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
