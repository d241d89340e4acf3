#pragma once
// Text on SDL2_ttf (HarfBuzz shaping) with fonts picked through fontconfig for
// the text's language: Noto Sans for Latin and Cyrillic, the matching face of
// the Noto CJK collection for Japanese, Korean and Chinese. When the chosen
// font lacks a glyph of the text, fontconfig is asked again for a font that has
// them all.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/Backend.h"

// The font library's own forward declaration, repeated so this header needs
// none of its headers.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace engine::sdl {

struct FontFace {
    std::string file;
    int index = 0;
    bool operator<(const FontFace& o) const {
        return std::tie(file, index) < std::tie(o.file, o.index);
    }
};

class SdlText : public TextRasterizer {
  public:
    SdlText();
    ~SdlText() override;
    // Starts reading the font configuration (a few milliseconds of files) on a
    // thread of its own, so that it overlaps the window's creation; the first
    // SdlText waits for it. Without it the first SdlText reads it itself.
    static void prepare();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    bool ok() const { return ok_; }

    TextSize measure(const std::string& utf8, const TextStyle& style) override;
    platform::Image render(const std::string& utf8, const TextStyle& style) override;

    // The face that would draw this text (for tests and diagnostics); empty
    // file when no font is found.
    FontFace faceFor(const std::string& utf8, const TextStyle& style);

  private:
    TTF_Font* font(const FontFace& face, int pixelSize);
    // The size of text broken only at '\n', without drawing it.
    TextSize measureLines(const std::string& utf8, const TextStyle& style);
    FontFace match(const std::string& language, bool bold, const std::vector<char32_t>& need);
    bool covers(TTF_Font* font, const std::vector<char32_t>& codepoints);

    bool ok_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;  // (file, index, size)
    std::map<std::pair<std::string, bool>, FontFace> byLanguage_;
    std::map<std::string, TextSize> sizes_;  // by text and style
};

}  // namespace engine::sdl
