#include "engine/ui/LineBreak.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// One code point decoded from UTF-8, and the bytes it took.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 1;
};

// Needs `at` inside the string. The lead byte sets how many bytes follow, and each adds six bits:
// E3 81 82 goes from 0x3 to 0xC1 to 0x3042. Following bytes are not checked, and a stray one in
// lead position is returned as a character of its own.
CodePoint decode(std::string_view s, std::size_t at) {
    const auto b = static_cast<unsigned char>(s[at]);
    int extra = 0;
    char32_t value = b;
    if (b >= 0xF0) {
        extra = 3;
        value = b & 0x07;
    } else if (b >= 0xE0) {
        extra = 2;
        value = b & 0x0F;
    } else if (b >= 0xC0) {
        extra = 1;
        value = b & 0x1F;
    }
    // at + extra is the index of the last byte needed, so this prevents reading past the end. The
    // length is at least 1, so the loop in breakUnits keeps advancing.
    if (at + extra >= s.size()) return {b, 1};  // truncated sequence: the byte alone
    for (int i = 1; i <= extra; ++i)
        value = (value << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
    return {value, std::size_t(extra) + 1};
}

// The no-break space U+00A0 is not listed, so it stays inside a word and offers no break.
bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters of scripts written without spaces: each may start a line.
bool breaksAnywhere(char32_t c) {
    // Hangul syllables are in none of these ranges, so Korean words stay whole between spaces.
    return (c >= 0x2E80 && c <= 0x2FDF) ||  // radicals
           (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
           (c >= 0x3100 && c <= 0x31FF) ||  // bopomofo, katakana extensions
           (c >= 0x3400 && c <= 0x4DBF) ||  // ideographs extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);
}

// May not start a line: closing punctuation, small kana, iteration and
// prolonged sound marks.
bool noLineStart(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"!%),.:;?]}\u00BB\u2019\u201D\u2026\u2025\u3001\u3002\u3005\u3009\u300B\u300D\u300F"
        U"\u3011\u3015\u3017\u3019\u301B\u301E\u309D\u309E\u30FB\u30FC\u30FD\u30FE"
        U"\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF61\uFF63\uFF64";
    static constexpr std::u32string_view kSmallKana =
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
        U"\u31F0\u31F1\u31F2\u31F3\u31F4\u31F5\u31F6\u31F7\u31F8\u31F9\u31FA\u31FB\u31FC"
        U"\u31FD\u31FE\u31FF";
    return kClosing.find(c) != std::u32string_view::npos ||
           kSmallKana.find(c) != std::u32string_view::npos;
}

// May not end a line: opening punctuation.
bool noLineEnd(char32_t c) {
    static constexpr std::u32string_view kOpening =
        U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D"
        U"\uFF08\uFF3B\uFF5B\uFF62";
    return kOpening.find(c) != std::u32string_view::npos;
}

// Katakana, its small forms, the prolonged sound mark and the half-width
// forms: a run of them is one loanword.
bool isKatakana(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}

// The registered whole words by their first code point, longest first.
using WordIndex = std::unordered_map<char32_t, std::vector<std::string>>;
WordIndex& wholeWords() {
    static WordIndex words;
    return words;
}

// The result is a view into the argument and must not outlive it.
std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // U+3000 (ideographic space) is three bytes.
    while (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80") s.remove_suffix(3);
    return s;
}

}  // namespace

void setWholeWords(const std::vector<std::string>& words) {
    WordIndex index;
    for (const std::string& w : words) {
        if (w.empty()) continue;
        bool spaced = false, breakable = false;
        for (std::size_t at = 0; at < w.size();) {
            const CodePoint cp = decode(w, at);
            at += cp.length;
            spaced = spaced || isSpace(cp.value) || cp.value == '\n';
            breakable = breakable || breaksAnywhere(cp.value);
        }
        // Only words a line could break inside need to be kept.
        if (spaced || !breakable) continue;
        index[decode(w, 0).value].push_back(w);
    }
    for (auto& [first, list] : index) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
            return a.size() > b.size();
        });
    }
    wholeWords() = std::move(index);
}

namespace {

// A code point of a paragraph and where its bytes lie.
struct Point {
    char32_t value;
    std::size_t at, length;
};

std::vector<Point> decodeAll(std::string_view paragraph) {
    std::vector<Point> points;
    for (std::size_t at = 0; at < paragraph.size();) {
        const CodePoint cp = decode(paragraph, at);
        points.push_back({cp.value, at, cp.length});
        at += cp.length;
    }
    return points;
}

// kept[i]: no break before code point i, which lies inside a whole word or a
// run of katakana.
std::vector<bool> keptPoints(std::string_view paragraph, const std::vector<Point>& points) {
    std::vector<bool> kept(points.size(), false);
    const WordIndex& words = wholeWords();
    for (std::size_t i = 0; i < points.size();) {
        std::size_t end = i + 1;
        if (auto it = words.find(points[i].value); it != words.end()) {
            for (const std::string& w : it->second) {
                if (paragraph.substr(points[i].at, w.size()) != w) continue;
                while (end < points.size() && points[end].at < points[i].at + w.size()) {
                    kept[end++] = true;
                }
                break;
            }
        }
        i = end;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (isKatakana(points[i - 1].value) && isKatakana(points[i].value)) kept[i] = true;
    }
    return kept;
}

}  // namespace

std::vector<std::string> breakUnits(std::string_view paragraph, bool keepWords) {
    const std::vector<Point> points = decodeAll(paragraph);
    const std::vector<bool> kept =
        keepWords ? keptPoints(paragraph, points) : std::vector<bool>(points.size(), false);
    std::vector<std::string> units;
    std::string current;
    char32_t last = 0;  // last non-space character of `current`
    bool trailingSpace = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i].value;
        const std::string_view bytes = paragraph.substr(points[i].at, points[i].length);
        if (isSpace(c)) {
            current += bytes;
            trailingSpace = true;
            continue;
        }
        bool startNew = false;
        if (!current.empty() && !kept[i]) {
            if (trailingSpace) {
                startNew = true;  // a space ends the word before it
            } else if (breaksAnywhere(c) || breaksAnywhere(last)) {
                // Between two characters of which one is Chinese or Japanese.
                startNew = !noLineStart(c) && !noLineEnd(last);
            }
        }
        if (startNew) {
            units.push_back(std::move(current));
            current.clear();
        }
        current += bytes;
        last = c;
        trailingSpace = false;
    }
    if (!current.empty()) units.push_back(std::move(current));
    return units;
}

BrokenLines breakLines(std::string_view text, float maxWidth, const LineMeasure& measure) {
    BrokenLines out;
    auto finish = [&](const std::string& line) {
        const std::string_view shown = trimEnd(line);
        const float w = shown.empty() ? 0 : measure(shown);
        out.widest = std::max(out.widest, w);
        if (maxWidth > 0 && w > maxWidth) out.overflow = true;
        out.lines.emplace_back(shown);
    };
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth <= 0) {
            finish(std::string(paragraph));
        } else {
            // A whole word wider than the line is broken between its
            // characters after all; any other unit keeps its line and
            // overflows.
            std::vector<std::string> units;
            for (std::string& unit : breakUnits(paragraph)) {
                if (measure(trimEnd(unit)) > maxWidth) {
                    std::vector<std::string> parts = breakUnits(unit, false);
                    if (parts.size() > 1) {
                        out.splitWords = true;
                        for (std::string& part : parts) units.push_back(std::move(part));
                        continue;
                    }
                }
                units.push_back(std::move(unit));
            }
            std::string line;
            for (std::string& unit : units) {
                if (line.empty()) {
                    line = std::move(unit);
                    continue;
                }
                std::string candidate = line + unit;
                if (measure(trimEnd(candidate)) <= maxWidth) {
                    line = std::move(candidate);
                } else {
                    finish(line);
                    line = std::move(unit);
                }
            }
            finish(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace engine
