#pragma once
// Breaking a text into lines that fit a width, and only where a reader allows
// it: between words for scripts that separate words with spaces (Latin,
// Cyrillic, Korean), and between characters for Chinese and Japanese, except
// that no line starts with closing punctuation, a small kana or the prolonged
// sound mark, and no line ends with opening punctuation. A run of Latin
// letters or digits inside Chinese or Japanese text stays one word.
//
// A word wider than the width is never split: it gets a line of its own and
// the result says that the text overflows. Explicit '\n' always breaks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BrokenLines {
    std::vector<std::string> lines;
    // Width of the widest line, in the measure's units.
    float widest = 0;
    // Some word alone is wider than the width.
    bool overflow = false;
};

// The width of one line of text (no wrapping), in any unit the caller likes.
using LineMeasure = std::function<float(std::string_view line)>;

// The units a line may break between, in order; their concatenation is the
// text without its '\n' (each paragraph's units come in turn, and a unit
// never spans a '\n'). Spaces stay at the end of the word before them.
std::vector<std::string> breakUnits(std::string_view paragraph);

// Greedy breaking: each line takes as many units as fit `maxWidth` (trailing
// spaces do not count and are dropped). maxWidth <= 0 breaks only at '\n'.
BrokenLines breakLines(std::string_view text, float maxWidth, const LineMeasure& measure);

}  // namespace engine
