/*
 * Finds a font for a language and style through fontconfig, opens it with SDL_ttf, and renders or
 * measures UTF-8 text with it. render() and measureLines() both go through faceFor(), which
 * prefers the language's usual face and looks for another only when glyphs are missing, and then
 * through font(), which keeps opened fonts by file, index and pixel size. measure() adds a cache
 * of sizes on top. fontconfig's slow start can be begun early with prepare(); the constructor
 * waits for it, and without a successful start the public calls give empty results.
 */
#include "engine/backend_sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <future>
#include <mutex>

#include "platform/log/Log.h"

namespace engine::sdl {

namespace {

// Gives an empty list for empty text or when the conversion fails.
std::vector<char32_t> codepoints(const std::string& utf8) {
    std::vector<char32_t> out;
    if (utf8.empty()) return out;
    // The + 1 converts the terminating zero as well, so the result ends in four zero bytes, which
    // stop the loop below. Naming the byte order fixes how the bytes are joined: "é" (C3 A9)
    // becomes E9 00 00 00, read back as 0xE9.
    char* raw = SDL_iconv_string("UTF-32LE", "UTF-8", utf8.c_str(), utf8.size() + 1);
    if (!raw) return out;
    const auto* p = reinterpret_cast<const std::uint8_t*>(raw);
    for (;; p += 4) {
        char32_t c =
            char32_t(p[0]) | char32_t(p[1]) << 8 | char32_t(p[2]) << 16 | char32_t(p[3]) << 24;
        if (c == 0) break;
        out.push_back(c);
    }
    SDL_free(raw);
    return out;
}

// Characters that no font needs to draw.
bool invisible(char32_t c) {
    return c < 0x21 || (c >= 0x7f && c < 0xa0) || c == 0x3000;
}

// The game's two-letter codes as fontconfig languages. Plain "zh" matches no
// Chinese face; the game's Chinese is Simplified.
std::string fontconfigLanguage(const std::string& code) {
    if (code == "zh") return "zh-cn";
    return code;
}

// Rounds to the nearest whole size, never below 1: 17.5 gives 18 and 0.3 gives 1. Opening fonts
// and building cache keys both use it, so sizes that round alike share an entry.
int pixels(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

// fontconfig's start-up, read once (FcInit is not to be raced with itself).
std::mutex configMutex;
std::shared_future<bool> configRead;

// The first caller decides how FcInit runs; later ones get the same future, whatever they pass.
// After prepare() the constructor waits for the async run; without it, the deferred run happens
// inside the constructor's get().
std::shared_future<bool> readConfig(std::launch how) {
    std::lock_guard lock(configMutex);
    if (!configRead.valid())
        configRead = std::async(how, [] { return FcInit() == FcTrue; }).share();
    return configRead;
}

}  // namespace

void SdlText::prepare() {
    readConfig(std::launch::async);
}

SdlText::SdlText() {
    if (TTF_Init() != 0) {  // counted: every TTF_Init has its TTF_Quit
        platform::log(std::string("text: cannot start the font library: ") + TTF_GetError());
        return;
    }
    if (!readConfig(std::launch::deferred).get()) {
        platform::log("text: cannot start fontconfig");
        TTF_Quit();
        return;
    }
    ok_ = true;
}

SdlText::~SdlText() {
    // Fonts have to be closed while the library is still up, so this comes before TTF_Quit.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ok_) TTF_Quit();
}

// Builds a pattern such as "sans-serif:lang=zh-cn:weight=bold", adds the characters in need, if
// any, and takes fontconfig's closest match. Closest is not exact: the face may still lack some of
// those characters, which is why faceFor() checks it with covers(). An empty file name means
// nothing was found.
FontFace SdlText::match(const std::string& language, bool bold, const std::vector<char32_t>& need) {
    std::string name =
        "sans-serif:lang=" + fontconfigLanguage(language) + (bold ? ":weight=bold" : "");
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!pattern) return {};
    if (!need.empty()) {
        FcCharSet* set = FcCharSetCreate();
        for (char32_t c : need) FcCharSetAddChar(set, c);
        FcPatternAddCharSet(pattern, FC_CHARSET, set);
        FcCharSetDestroy(set);
    }
    // FcFontMatch expects both substitutions to have been applied: the user's configuration rules
    // first, then defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FontFace face;
    if (found) {
        FcChar8* file = nullptr;
        int index = 0;
        // The string belongs to the found pattern, so it is copied into face before that pattern
        // is destroyed.
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
            face.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return face;
}

// The returned font stays owned by fonts_ and is shared by all texts of that face and size;
// callers must not close it.
TTF_Font* SdlText::font(const FontFace& face, int pixelSize) {
    auto key = std::make_tuple(face.file, face.index, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!f) {
        platform::log("text: cannot open font " + face.file + ": " + TTF_GetError());
        return nullptr;  // not cached: a later call may try again
    }
    fonts_[key] = f;
    return f;
}

bool SdlText::covers(TTF_Font* f, const std::vector<char32_t>& cps) {
    for (char32_t c : cps)
        if (!invisible(c) && !TTF_GlyphIsProvided32(f, c)) return false;
    return true;
}

// Tries the language's usual face first, then one matched to this text's own characters. The first
// match is remembered per language and weight; the second depends on the text and is looked up
// anew.
FontFace SdlText::faceFor(const std::string& utf8, const TextStyle& style) {
    if (!ok_) return {};
    auto key = std::make_pair(style.language, style.bold);
    auto it = byLanguage_.find(key);
    if (it == byLanguage_.end())
        it = byLanguage_.emplace(key, match(style.language, style.bold, {})).first;
    FontFace face = it->second;
    std::vector<char32_t> cps = codepoints(utf8);
    TTF_Font* f = face.file.empty() ? nullptr : font(face, pixels(style.pixelSize));
    if (f && covers(f, cps)) return face;

    // The language's font lacks some glyph: ask for one that has them all.
    std::vector<char32_t> need;
    for (char32_t c : cps)
        if (!invisible(c)) need.push_back(c);
    FontFace other = match(style.language, style.bold, need);
    if (!other.file.empty() && other.file != face.file) {
        TTF_Font* g = font(other, pixels(style.pixelSize));
        if (g && covers(g, cps)) return other;
    }
    return face;  // the best there is; missing glyphs show as boxes
}

namespace {

void setAlign(TTF_Font* f, TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_LEFT);
            break;
        case TextAlign::Center:
            TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
            break;
        case TextAlign::Right:
            TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_RIGHT);
            break;
    }
}

// The picture's size is bounded before the library allocates it: unwrapped,
// the line's width; wrapped, at most one line per character.
bool withinPictureBound(TTF_Font* f, const std::string& utf8, const TextStyle& style) {
    int lineWidth = 0, lineHeight = 0;
    // A text that cannot be measured is let through here; rendering reports its own error, and
    // toImage() checks the size of the finished picture.
    if (TTF_SizeUTF8(f, utf8.c_str(), &lineWidth, &lineHeight) != 0) return true;
    const bool wraps = style.maxWidth > 0;
    const long long width = wraps ? std::min(lineWidth, style.maxWidth) : lineWidth;
    const long long lines = wraps ? static_cast<long long>(codepoints(utf8).size()) : 1;
    // Computed in long long so the products below do not overflow an int. For 50 characters
    // wrapped at 200 pixels with a line skip of 20, the bound is 200 wide and 50 * 20 = 1000 high,
    // usually far more than the text really takes.
    const long long height = lines * std::max(lineHeight, TTF_FontLineSkip(f));
    return width <= kMaxTextPictureSide &&
           width * height <= 1ll * kMaxTextPictureSide * kMaxTextPictureSide;
}

// The white glyphs as RGBA rows; frees the surface.
platform::Image toImage(SDL_Surface* surface) {
    if (surface->w > kMaxTextPictureSide || surface->h > kMaxTextPictureSide) {
        SDL_FreeSurface(surface);
        platform::log("text: the text picture is too large; not drawn");
        return {};
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, which the copy below
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        platform::log(std::string("text: cannot convert the glyphs: ") + SDL_GetError());
        return {};
    }
    platform::Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = std::size_t(rgba->w) * 4;
    image.rgba.resize(row * rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may include padding after the pixels, while the
    // image's rows are packed at width * 4 bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[row * y],
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(rgba->pitch) * y,
                    row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

platform::Image SdlText::render(const std::string& utf8, const TextStyle& style) {
    if (!ok_ || utf8.empty()) return {};
    FontFace face = faceFor(utf8, style);
    TTF_Font* f = face.file.empty() ? nullptr : font(face, pixels(style.pixelSize));
    if (!f) {
        platform::log("text: no font for language " + style.language);
        return {};
    }
    // Style and alignment are settings of the shared font and persist between calls, so they are
    // set again before each use.
    TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    setAlign(f, style.align);
    if (!withinPictureBound(f, utf8, style)) {
        platform::log("text: the text picture would be too large; not drawn");
        return {};
    }
    const SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines only at '\n'. The parameter is unsigned, so a negative
    // maxWidth is raised to 0 first; otherwise it would turn into a huge width.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, std::max(0, style.maxWidth));
    if (!surface) {
        platform::log(std::string("text: cannot render: ") + TTF_GetError());
        return {};
    }
    return toImage(surface);
}

TextSize SdlText::measureLines(const std::string& utf8, const TextStyle& style) {
    FontFace face = faceFor(utf8, style);
    TTF_Font* f = face.file.empty() ? nullptr : font(face, pixels(style.pixelSize));
    if (!f) return {};
    TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    // Lines as the wrapped renderer lays them out with no width: one per '\n',
    // a line skip apart.
    int widest = 0, lines = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = utf8.find('\n', start);
        const std::string line =
            utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        ++lines;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // The last line takes the font's full height and those before it one line skip each: with a
    // skip of 24 and a height of 22, "ab\ncd" is 24 + 22 = 46 high. A trailing '\n' counts as one
    // more, empty line.
    return {widest, (lines - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f)};
}

TextSize SdlText::measure(const std::string& utf8, const TextStyle& style) {
    if (!ok_ || utf8.empty()) return {};
    // Holds whatever can change the size; alignment only moves lines within the picture, so it is
    // left out. The letter for the weight also keeps the two numbers apart: size 18, bold, width
    // 200 reads "18b200".
    std::string key = style.language + '\x1f' + std::to_string(pixels(style.pixelSize)) +
                      (style.bold ? "b" : "r") + std::to_string(style.maxWidth) + '\x1f' + utf8;
    auto it = sizes_.find(key);
    if (it != sizes_.end()) return it->second;
    TextSize size;
    if (style.maxWidth <= 0) {
        size = measureLines(utf8, style);
    } else {
        // Wrapping decides the size, so the size is that of the rendered text.
        platform::Image image = render(utf8, style);
        size = {image.width, image.height};
    }
    // Emptied whole rather than entry by entry, and before the insert, so the new size survives
    // and the cache holds at most 4097 entries.
    if (sizes_.size() > 4096) sizes_.clear();
    sizes_[key] = size;
    return size;
}

}  // namespace engine::sdl
