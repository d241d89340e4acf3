/*
 * Changes letter case in UTF-8 text in one pass: mapText decodes a code point, hands it to upper
 * or lower, and encodes the result. The mapping is a fixed set of ranges and single exceptions, so
 * it depends neither on the language nor on neighbouring letters. Nothing is kept between calls.
 */
#include "game/services/TextCase.h"

#include <cstdint>

namespace game {
namespace {

// Decodes one code point at i (advancing i); nothing for an invalid sequence,
// whose first byte the caller then copies as it is.
bool decode(std::string_view s, std::size_t& i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    if (b0 < 0x80) {
        cp = b0;
        len = 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1F;
        len = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F;
        len = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07;
        len = 4;
    } else {
        return false;
    }
    // Checked before the loop reads on, so text cut off inside a character is not read past its
    // end. i moves only once the whole sequence has been accepted.
    if (i + len > s.size()) return false;
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        // Each following byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += len;
    return true;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool in(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

// Blocks where capital and small letters alternate: the capital sits on the
// even code point (evenUpper) or on the odd one.
struct PairBlock {
    char32_t lo, hi;
    bool evenUpper;
};
// 0x0130, 0x0131 and 0x0178 fall between the blocks because their partners lie elsewhere; upper
// and lower treat them singly.
constexpr PairBlock kPairs[] = {
    {0x0100, 0x012F, true}, {0x0132, 0x0137, true},  {0x0139, 0x0148, false},
    {0x014A, 0x0177, true}, {0x0179, 0x017E, false}, {0x03D8, 0x03EF, true},
    {0x0460, 0x0481, true}, {0x048A, 0x04BF, true},  {0x04C1, 0x04CE, false},
    {0x04D0, 0x052F, true},
};

char32_t upper(char32_t c) {
    if (in(c, 'a', 'z')) return c - 32;
    if (c < 0x80) return c;
    // 0x00F7 is the division sign, which sits among the letters; lower leaves out the
    // multiplication sign 0x00D7 likewise.
    if (in(c, 0x00E0, 0x00FE) && c != 0x00F7) return c - 0x20;
    if (c == 0x00FF) return 0x0178;
    if (c == 0x0131) return 'I';
    if (c == 0x017F) return 'S';
    // The gap at 0x03C2 matters: subtracting 0x20 there would give 0x03A2, which is no letter.
    if (in(c, 0x03B1, 0x03C1) || in(c, 0x03C3, 0x03CB)) return c - 0x20;
    if (c == 0x03C2) return 0x03A3;  // final sigma
    if (c == 0x03AC) return 0x0386;
    if (in(c, 0x03AD, 0x03AF)) return c - 0x25;
    if (c == 0x03CC) return 0x038C;
    if (in(c, 0x03CD, 0x03CE)) return c - 0x3F;
    if (in(c, 0x0430, 0x044F)) return c - 0x20;
    if (in(c, 0x0450, 0x045F)) return c - 0x50;
    if (c == 0x04CF) return 0x04C0;
    for (const auto& p : kPairs) {
        // The parity test finds the small letter of a pair: 0x0101 is odd in an evenUpper block
        // and becomes 0x0100, while 0x013A is even in an odd-capital block and becomes 0x0139.
        if (in(c, p.lo, p.hi) && ((c % 2 == 0) != p.evenUpper)) return c - 1;
    }
    return c;
}

char32_t lower(char32_t c) {
    if (in(c, 'A', 'Z')) return c + 32;
    if (c < 0x80) return c;
    if (in(c, 0x00C0, 0x00DE) && c != 0x00D7) return c + 0x20;
    if (c == 0x0178) return 0x00FF;
    if (c == 0x0130) return 'i';
    // Capital sigma becomes 0x03C3 even at the end of a word, so lowering does not restore a final
    // sigma.
    if (in(c, 0x0391, 0x03A1) || in(c, 0x03A3, 0x03AB)) return c + 0x20;
    if (c == 0x0386) return 0x03AC;
    if (in(c, 0x0388, 0x038A)) return c + 0x25;
    if (c == 0x038C) return 0x03CC;
    if (in(c, 0x038E, 0x038F)) return c + 0x3F;
    if (in(c, 0x0410, 0x042F)) return c + 0x20;
    if (in(c, 0x0400, 0x040F)) return c + 0x50;
    if (c == 0x04C0) return 0x04CF;
    for (const auto& p : kPairs) {
        if (in(c, p.lo, p.hi) && ((c % 2 == 0) == p.evenUpper)) return c + 1;
    }
    return c;
}

template <class Map>
std::string mapText(std::string_view s, Map map, bool toUpper) {
    std::string out;
    // Enough for the whole result: a mapped character takes no more bytes than before. Sharp s and
    // "SS" are both two bytes, and 0x0131 shrinks from two to one.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        std::size_t start = i;
        if (!decode(s, i, cp)) {
            out += s[start];
            i = start + 1;
            continue;
        }
        // Handled here because map returns a single code point and cannot yield two letters.
        if (toUpper && cp == 0x00DF) {  // sharp s has no single capital in use
            out += "SS";
            continue;
        }
        encode(map(cp), out);
    }
    return out;
}

}  // namespace

std::string toUpperText(std::string_view utf8) {
    return mapText(utf8, upper, true);
}
std::string toLowerText(std::string_view utf8) {
    return mapText(utf8, lower, false);
}

}  // namespace game
