// Text: fonts per language, glyph coverage (no boxes for missing glyphs),
// wrapping. Needs no window.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstring>
#include <string>

#include "engine/backend_sdl/SdlText.h"

namespace {

using engine::TextStyle;

// Counts pixels that are more than half opaque by reading the alpha byte, the fourth of each
// pixel. Faint smoothed edges stay out of the count.
int litPixels(const platform::Image& img) {
    int n = 0;
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i] > 128) ++n;
    return n;
}

// What the face draws for a character it does not have (the .notdef box).
platform::Image boxes(const engine::sdl::FontFace& face, int size, int count) {
    // face.index picks one face inside a collection file. If the font cannot be opened, the result
    // is an empty image.
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    if (!f) return {};
    std::string text;
    for (int i = 0; i < count; ++i) text += "\xcd\xb8";  // U+0378, unassigned
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(f);
    platform::Image img;
    if (!s) return img;
    // RGBA32 fixes the byte order to R, G, B, A, so the bytes can be compared directly with what
    // SdlText renders.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(std::size_t(rgba->w) * rgba->h * 4);
    // Copied row by row because the surface's pitch may be larger than width * 4, while the image
    // has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img.rgba[std::size_t(y) * rgba->w * 4],
                    static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return img;
}

// The sizes are compared too, since images of different shape can hold equal bytes: 2 x 8 and 4 x
// 4 have the same length.
bool samePixels(const platform::Image& a, const platform::Image& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

TEST(Text, EveryLanguageGetsAFontThatHasItsGlyphs) {
    struct Case {
        const char* language;
        const char* text;
        const char* fileHas;  // part of the font file name
        int index;            // face in the collection; -1: any
        int characters;
    };
    // The three CJK languages share one collection, so the face index shows whether the language
    // picked its own variant. characters counts code points with spaces, not bytes: the German
    // text has 13 + 1 + 4 = 18, and that many boxes are drawn for comparison.
    const std::vector<Case> cases = {
        {"en", "Settings", "NotoSans", -1, 8},
        {"de", "Einstellungen ÄÖÜß", "NotoSans", -1, 18},
        {"ru", "Настройки", "NotoSans", -1, 9},
        {"ja", "設定とレベル", "NotoSansCJK", 0, 6},
        {"ko", "설정과 레벨", "NotoSansCJK", 1, 6},
        {"zh", "设置和关卡", "NotoSansCJK", 2, 5},
    };
    engine::sdl::SdlText text;
    ASSERT_TRUE(text.ok());
    TextStyle style;
    style.pixelSize = 32;
    for (const Case& c : cases) {
        style.language = c.language;
        engine::sdl::FontFace face = text.faceFor(c.text, style);
        EXPECT_NE(face.file.find(c.fileHas), std::string::npos) << c.language << ": " << face.file;
        if (c.index >= 0) {
            EXPECT_EQ(face.index, c.index) << c.language;
        }

        platform::Image img = text.render(c.text, style);
        ASSERT_FALSE(img.empty()) << c.language;
        EXPECT_GT(litPixels(img), 100) << c.language;
        // The same number of missing-glyph boxes looks different.
        EXPECT_FALSE(samePixels(img, boxes(face, 32, c.characters))) << c.language;
        // Layout relies on measure, so it must give exactly the size that render produces.
        engine::TextSize size = text.measure(c.text, style);
        EXPECT_EQ(size.width, img.width) << c.language;
        EXPECT_EQ(size.height, img.height) << c.language;
    }
}

// faceFor answers with one face for the whole string, so a few kana are enough to move the Latin
// letters to the CJK face as well.
TEST(Text, GlyphsTheLanguageFontLacksComeFromAnotherFont) {
    engine::sdl::SdlText text;
    TextStyle style;
    style.language = "en";
    // Japanese in an English text: Noto Sans has no kana, so another face must draw it.
    engine::sdl::FontFace face = text.faceFor("Level ひらがな", style);
    EXPECT_NE(face.file.find("CJK"), std::string::npos) << face.file;
}

TEST(Text, WrapsToTheMaximumWidthAndKeepsNewlines) {
    engine::sdl::SdlText text;
    TextStyle style;
    style.pixelSize = 24;
    const std::string sentence = "The level is not loaded yet, check the download settings";
    engine::TextSize one = text.measure(sentence, style);
    style.maxWidth = 200;
    engine::TextSize wrapped = text.measure(sentence, style);
    EXPECT_LE(wrapped.width, 200);
    EXPECT_GE(wrapped.height, one.height * 3);

    // A maximum width of 0 turns wrapping off, so the newline alone has to make the second line.
    style.maxWidth = 0;
    engine::TextSize twoLines = text.measure("first\nsecond", style);
    // The slack of 2 px allows for line spacing slightly tighter than the height of a single line.
    EXPECT_GE(twoLines.height, text.measure("first", style).height * 2 - 2);
}

TEST(Text, EmptyTextIsAnEmptyImage) {
    engine::sdl::SdlText text;
    EXPECT_TRUE(text.render("", TextStyle{}).empty());
    EXPECT_EQ(text.measure("", TextStyle{}).width, 0);
}

TEST(Text, GlyphsAreWhiteOnTransparency) {
    engine::sdl::SdlText text;
    platform::Image img = text.render("Hi", TextStyle{});
    ASSERT_FALSE(img.empty());
    bool sawClear = false, sawSolid = false;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
        if (img.rgba[i + 3] == 0) sawClear = true;
        // Colour is checked on fully opaque pixels alone; smoothed edge pixels with partial alpha
        // are left out.
        if (img.rgba[i + 3] == 255) {
            sawSolid = true;
            EXPECT_EQ(img.rgba[i], 255);
        }
    }
    EXPECT_TRUE(sawClear);
    EXPECT_TRUE(sawSolid);
}

}  // namespace
