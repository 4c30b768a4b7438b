#pragma once
// The character rules shared by our two XML readers (property lists and SAX): which bytes may stand
// in character data, the UTF-8 forms XML allows, references and the blanks between markup. Both
// readers are checked against expat by differential fuzzing, so a change here must keep them agreeing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine::xml {

using Byte = unsigned char;

// What a byte of character data asks of the scanner.
enum ByteClass : Byte { kPlain, kBad, kLess, kAmp, kReturn, kBracket, kLead };

constexpr std::array<Byte, 256> makeByteClasses() {
    std::array<Byte, 256> classes{};
    for (int c = 0; c < 0x20; ++c) classes[c] = kBad;
    classes['\t'] = classes['\n'] = kPlain;
    classes['\r'] = kReturn;
    classes['<'] = kLess;
    classes['&'] = kAmp;
    classes[']'] = kBracket;
    for (int c = 0x80; c < 0x100; ++c) classes[c] = kLead;
    return classes;
}
inline constexpr std::array<Byte, 256> kByteClasses = makeByteClasses();

inline bool isSpace(Byte c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
inline bool isLetter(Byte c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool isDigit(Byte c) {
    return c >= '0' && c <= '9';
}
inline bool isNameStart(Byte c) {
    return isLetter(c) || c == '_' || c == ':';
}
inline bool isNameChar(Byte c) {
    return isNameStart(c) || isDigit(c) || c == '-' || c == '.';
}
constexpr std::array<bool, 256> makeNameBytes() {
    std::array<bool, 256> bytes{};
    for (int c = 0; c < 0x100; ++c)
        bytes[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == ':' || c == '-' || c == '.';
    return bytes;
}
// isNameChar as a table, for the scanners' inner loops.
inline constexpr std::array<bool, 256> kNameBytes = makeNameBytes();

inline bool isContinuation(Byte c) {
    return (c & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at p when it is the shortest form of a character XML allows
// (no surrogates, no U+FFFE or U+FFFF, nothing past U+10FFFF), else 0. p[0] is 0x80 or above.
inline std::size_t sequenceLength(const Byte* p, const Byte* end) {
    const Byte lead = p[0];
    const std::size_t left = static_cast<std::size_t>(end - p);
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return left >= 2 && isContinuation(p[1]) ? 2 : 0;
    if (lead < 0xF0) {
        if (left < 3 || !isContinuation(p[2])) return 0;
        const Byte second = p[1];
        if (lead == 0xE0   ? second < 0xA0 || second > 0xBF
            : lead == 0xED ? second < 0x80 || second > 0x9F
                           : !isContinuation(second))
            return 0;
        if (lead == 0xEF && second == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)) return 0;
        return 3;
    }
    if (lead < 0xF5) {
        if (left < 4 || !isContinuation(p[2]) || !isContinuation(p[3])) return 0;
        const Byte second = p[1];
        if (lead == 0xF0   ? second < 0x90 || second > 0xBF
            : lead == 0xF4 ? second < 0x80 || second > 0x8F
                           : !isContinuation(second))
            return 0;
        return 4;
    }
    return 0;
}

inline bool isXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

inline void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

inline int hexValue(Byte c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The character of one of the five entities every document knows, or 0.
inline char predefinedEntity(std::string_view n) {
    if (n == "amp") return '&';
    if (n == "lt") return '<';
    if (n == "gt") return '>';
    if (n == "quot") return '"';
    if (n == "apos") return '\'';
    return 0;
}

// The end of the run of ordinary characters from q: stops at markup, a reference, a carriage return,
// a character XML forbids, "]]>" or the end.
inline const Byte* plainRun(const Byte* q, const Byte* end) {
    // Eight bytes at a time while none of them needs a closer look (below 0x20, above 0x7F, '<', '&'
    // or ']'); a word that might is left to the byte loop.
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const auto hasZeroByte = [](std::uint64_t x) { return (x - ones) & ~x; };
    while (end - q >= 8) {
        std::uint64_t w;
        std::memcpy(&w, q, 8);
        const std::uint64_t look = ((w - ones * 0x20) & ~w) | w | hasZeroByte(w ^ (ones * '<')) |
                                   hasZeroByte(w ^ (ones * '&')) | hasZeroByte(w ^ (ones * ']'));
        if (look & highs) break;
        q += 8;
    }
    while (q < end) {
        const Byte k = kByteClasses[*q];
        if (k == kPlain) {
            ++q;
        } else if (k == kLead) {
            const std::size_t n = sequenceLength(q, end);
            if (n == 0) return q;
            q += n;
        } else if (k == kBracket && !(end - q >= 3 && q[1] == ']' && q[2] == '>')) {
            ++q;
        } else {
            return q;
        }
    }
    return q;
}

}  // namespace engine::xml
