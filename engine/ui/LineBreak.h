#pragma once
// Breaking a text into lines that fit a width, and only where a reader allows
// it: between words for scripts that separate words with spaces (Latin,
// Cyrillic, Korean), and between characters for Chinese and Japanese, except
// that no line starts with closing punctuation, a small kana or the prolonged
// sound mark, and no line ends with opening punctuation. A run of Latin
// letters or digits inside Chinese or Japanese text stays one word.
//
// Chinese and Japanese have no spaces to show where a word ends, so some
// runs are kept whole as words: a run of katakana (a loanword such as
// ダイヤモンド, with its small kana and prolonged sound marks), and every word
// registered with setWholeWords (the game's own item names and labels). Such
// a word breaks inside only when it alone is wider than the line; the result
// then says so (splitWords), so that best fit can shrink the text first.
//
// Any other word wider than the width is never split: it gets a line of its
// own and the result says that the text overflows. Explicit '\n' always
// breaks.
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
    // A word kept whole (see above) had to be broken inside to fit the width.
    bool splitWords = false;
};

// The words that stay whole on a line where they fit, replacing those set
// before (a process-wide list, set when the game's tables are loaded). Words
// with spaces are left out: the spaces already show where they may break.
void setWholeWords(const std::vector<std::string>& words);

// The width of one line of text (no wrapping), in any unit the caller likes.
using LineMeasure = std::function<float(std::string_view line)>;

// The units a line may break between, in order; their concatenation is the
// paragraph. Spaces stay at the end of the word before them. With `keepWords`
// a katakana run or a registered word is one unit; without, it is broken
// between its characters (the rules for Chinese and Japanese still hold).
std::vector<std::string> breakUnits(std::string_view paragraph, bool keepWords = true);

// Greedy breaking: each line takes as many units as fit `maxWidth` (trailing
// spaces do not count and are dropped). maxWidth <= 0 breaks only at '\n'.
BrokenLines breakLines(std::string_view text, float maxWidth, const LineMeasure& measure);

}  // namespace engine
