#pragma once
// The pieces of markup our two XML readers (property lists and SAX) scan alike: the XML declaration,
// the DOCTYPE, literals, references, comments, the check for a repeated attribute and the place of a
// fault. Each scanner says where it stopped and what went wrong; each reader words the fault its own
// way, so their messages stay as their logs and tests have always shown them. Both readers are
// checked against expat by differential fuzzing: a change here must keep them agreeing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/XmlCharacters.h"

namespace engine::xml {

enum class Fault : Byte {
    None,
    Unclosed,        // the document ends first
    Malformed,       // a byte that may not stand there
    NoName,          // DOCTYPE: no blank between the keyword and the name
    NotAscii,        // DOCTYPE: a name that starts or goes on with a byte above 0x7F
    InternalSubset,  // DOCTYPE: declarations of the document's own
    BadCharacter,    // a character XML forbids
    DoubleHyphen,    // "--" inside a comment
    InvalidNumber,   // a character reference to a character XML forbids
    UndefinedEntity,
};

// Where a scan stopped: past what it read, or at its fault.
struct Scanned {
    const Byte* at;
    Fault fault = Fault::None;
};

inline std::string_view view(const Byte* from, const Byte* to) {
    return {reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)};
}

inline bool startsWith(const Byte* q, const Byte* end, std::string_view s) {
    return static_cast<std::size_t>(end - q) >= s.size() && std::memcmp(q, s.data(), s.size()) == 0;
}

// From p at "<?xml": version, then optionally encoding, then optionally standalone, each name="value"
// after a blank. Unclosed stops at p, Malformed at the fault.
inline Scanned scanXmlDeclaration(const Byte* p, const Byte* end) {
    const Byte* q = p + 5;
    const Byte* close = q;
    while (close < end && !startsWith(close, end, "?>")) ++close;
    if (close == end) return {p, Fault::Unclosed};

    std::string_view name, value;
    const Byte* nameAt = q;
    const Byte* valueAt = q;
    // One name="value"; name stays empty when only blanks are left.
    const auto next = [&]() {
        name = {};
        if (q == close) return true;
        if (!isSpace(*q)) return false;
        while (q < close && isSpace(*q)) ++q;
        if (q == close) return true;
        nameAt = q;
        while (q < close && *q != '=' && !isSpace(*q)) {
            if (*q >= 0x80) return false;
            ++q;
        }
        if (q == close || q == nameAt) return false;
        name = view(nameAt, q);
        while (q < close && isSpace(*q)) ++q;
        if (q == close || *q != '=') return false;
        ++q;
        while (q < close && isSpace(*q)) ++q;
        if (q == close || (*q != '"' && *q != '\'')) return false;
        const Byte quote = *q++;
        valueAt = q;
        while (q < close && *q != quote) {
            if (!isLetter(*q) && !isDigit(*q) && *q != '.' && *q != '-' && *q != '_') return false;
            ++q;
        }
        if (q == close) return false;
        value = view(valueAt, q++);
        return true;
    };
    if (!next()) return {q, Fault::Malformed};
    if (name != "version") return {name.empty() ? q : nameAt, Fault::Malformed};
    if (!next()) return {q, Fault::Malformed};
    if (!name.empty() && name == "encoding") {
        if (value.empty() || !isLetter(static_cast<Byte>(value[0]))) return {valueAt, Fault::Malformed};
        if (!next()) return {q, Fault::Malformed};
    }
    if (!name.empty()) {
        if (name != "standalone") return {nameAt, Fault::Malformed};
        if (value != "yes" && value != "no") return {valueAt, Fault::Malformed};
        while (q < close && isSpace(*q)) ++q;
        if (q != close) return {q, Fault::Malformed};
    }
    return {close + 2};
}

// A quoted system literal, or with publicId a public id literal; q moves past it on success.
inline bool scanLiteral(const Byte*& q, const Byte* end, bool publicId) {
    if (q == end || (*q != '"' && *q != '\'')) return false;
    const Byte quote = *q++;
    for (;;) {
        if (q == end) return false;
        const Byte c = *q;
        if (c == quote) break;
        if (publicId) {
            if (!isLetter(c) && !isDigit(c) && (c == 0 || !std::strchr(" \r\n-'()+,./:=?;!*#@$_%", c)))
                return false;
            ++q;
        } else if (c >= 0x80) {
            const std::size_t n = sequenceLength(q, end);
            if (n == 0) return false;
            q += n;
        } else {
            if (kByteClasses[c] == kBad) return false;
            ++q;
        }
    }
    ++q;
    return true;
}

// From p at "<!DOCTYPE": <!DOCTYPE name>, <!DOCTYPE name SYSTEM "uri"> or
// <!DOCTYPE name PUBLIC "id" "uri">, past the '>' on success. The DTD it names is never read, and
// declarations of the document's own ("[ ... ]", where entities would be declared) are refused.
inline Scanned scanDoctype(const Byte* p, const Byte* end) {
    const Byte* q = p + 9;
    const auto blanks = [&]() {
        if (q == end || !isSpace(*q)) return false;
        while (q < end && isSpace(*q)) ++q;
        return q < end;
    };
    // After the name or a literal: the end, or a blank before what follows.
    const auto closeOrBlank = [&]() -> Fault {
        while (q < end && isSpace(*q)) ++q;
        if (q == end) return Fault::Unclosed;
        if (*q == '[') return Fault::InternalSubset;
        return Fault::None;
    };
    if (!blanks()) return {q, Fault::NoName};
    if (!isNameStart(*q)) return {q, *q >= 0x80 ? Fault::NotAscii : Fault::Malformed};
    while (q < end && isNameChar(*q)) ++q;
    if (q == end) return {q, Fault::Unclosed};
    if (*q >= 0x80) return {q, Fault::NotAscii};
    if (*q != '>' && *q != '[' && !isSpace(*q)) return {q, Fault::Malformed};
    if (const Fault f = closeOrBlank(); f != Fault::None) return {q, f};
    if (*q != '>') {
        const Byte* k = q;
        while (q < end && isNameChar(*q)) ++q;
        const std::string_view keyword = view(k, q);
        if (keyword != "SYSTEM" && keyword != "PUBLIC") return {k, Fault::Malformed};
        if (!blanks()) return {q, Fault::Malformed};
        if (keyword == "PUBLIC" && (!scanLiteral(q, end, true) || !blanks())) return {q, Fault::Malformed};
        if (!scanLiteral(q, end, false)) return {q, Fault::Malformed};
        if (q < end && *q != '>' && *q != '[' && !isSpace(*q)) return {q, Fault::Malformed};
        if (const Fault f = closeOrBlank(); f != Fault::None) return {q, f};
        if (*q != '>') return {q, Fault::Malformed};
    }
    return {q + 1};
}

// From q at '&': a character reference or one of the five predefined entities, its character
// appended to out (when given); past the ';' on success. Unclosed and Malformed stop where the
// reference went wrong; InvalidNumber and UndefinedEntity at the '&'.
inline Scanned scanReference(const Byte* q, const Byte* end, std::string* out) {
    const Byte* start = q++;
    if (q < end && *q == '#') {
        ++q;
        const bool hex = q < end && *q == 'x';
        if (hex) ++q;
        // Past U+10FFFF the value is held there, so that any run of digits stays in range.
        std::uint32_t value = 0;
        const Byte* digits = q;
        for (; q < end; ++q) {
            const int d = hex ? hexValue(*q) : isDigit(*q) ? *q - '0' : -1;
            if (d < 0) break;
            value =
                std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d), 0x110000);
        }
        if (q == end) return {q, Fault::Unclosed};
        if (q == digits || *q != ';') return {q, Fault::Malformed};
        if (!isXmlChar(value)) return {start, Fault::InvalidNumber};
        if (out) appendUtf8(*out, value);
        return {q + 1};
    }
    const Byte* name = q;
    while (q < end && isNameChar(*q)) ++q;
    if (q == end) return {q, Fault::Unclosed};
    if (q == name || *q != ';') return {q, Fault::Malformed};
    const char c = predefinedEntity(view(name, q));
    if (!c) return {start, Fault::UndefinedEntity};
    if (out) out->push_back(c);
    return {q + 1};
}

// The end of the run of characters XML allows from q, up to the first stop byte, a character it
// forbids or the end.
inline const Byte* allowedRun(const Byte* q, const Byte* end, Byte stop) {
    while (q < end) {
        const Byte c = *q;
        if (c == stop) return q;
        if (c >= 0x80) {
            const std::size_t n = sequenceLength(q, end);
            if (n == 0) return q;
            q += n;
        } else if (kByteClasses[c] == kBad) {
            return q;
        } else {
            ++q;
        }
    }
    return q;
}

// From p at "<!--", past the "-->" on success. Unclosed stops at p, DoubleHyphen at the "--",
// BadCharacter at the character.
inline Scanned scanComment(const Byte* p, const Byte* end) {
    const Byte* q = p + 4;
    for (;;) {
        q = allowedRun(q, end, '-');
        if (q == end) return {p, Fault::Unclosed};
        if (*q != '-') return {q, Fault::BadCharacter};
        if (end - q >= 2 && q[1] == '-') {
            if (end - q >= 3 && q[2] == '>') return {q + 3};
            return {q, Fault::DoubleHyphen};
        }
        ++q;
    }
}

// The later place of an attribute name given twice in one tag, or null. Many names are sorted first,
// so that no tag costs more than n log n.
inline const Byte* repeatedAttribute(std::vector<std::string_view>& names) {
    const auto later = [](std::string_view a, std::string_view b) {
        return reinterpret_cast<const Byte*>(std::max(a.data(), b.data()));
    };
    if (names.size() > 8) {
        std::sort(names.begin(), names.end());
        const auto twin = std::adjacent_find(names.begin(), names.end());
        return twin == names.end() ? nullptr : later(twin[0], twin[1]);
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (names[i] == names[j]) return later(names[i], names[j]);
    return nullptr;
}

struct TextPosition {
    int line = 1;
    int column = 1;
};

// Lines end at LF, CR LF or CR; columns count characters, from 1.
inline TextPosition positionOf(const Byte* begin, const Byte* at) {
    TextPosition pos;
    for (const Byte* q = begin; q < at; ++q) {
        if (*q == '\n' || (*q == '\r' && !(q + 1 < at && q[1] == '\n'))) {
            ++pos.line;
            pos.column = 1;
        } else if (!isContinuation(*q) && *q != '\r') {
            ++pos.column;
        }
    }
    return pos;
}

}  // namespace engine::xml
