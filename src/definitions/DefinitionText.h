#pragma once
// The text conventions every definition and every tagged record is read by.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

// Cuts text at each occurrence of the whole separator, appending the pieces to out. After an
// occurrence, every following character that belongs to the separator is skipped, so "##" cuts like
// "#", a trailing separator gives no empty last piece, a leading one gives an empty first piece, and
// empty text gives one empty piece.
void split(const std::string& text, const std::string& separator, std::vector<std::string>& out);
// The same cut into views of text, which must outlive them: a record read once needs no copies of
// its pieces.
void split(std::string_view text, std::string_view separator, std::vector<std::string_view>& out);

// The leading decimal integer of text (leading blanks, a sign, digits), as atoi reads it; 0 for
// empty or non-numeric text. Values beyond 32 bits are clamped rather than wrapped.
int _ToInt(std::string_view text);
// The same reading, under the name the record decoders use for pieces of a larger text.
inline int leadingInt(std::string_view text) {
    return _ToInt(text);
}

// The fast lane of the record readers, for texts as the server writes them: numbers and tags only.
// A reader takes its fields one by one and falls back to the general cut at the first surprise, so
// only what both readings agree on goes this way. takePlainInt reads a plain number (an optional '-'
// and one to nine digits, which no clamping or blank can change) off the front of text; takeTag
// drops tag off the front. Both leave text as it was and give false when it does not start so. A tag
// holding no digit and no '-' is never followed by a character of its own in such a text, so the
// general cut would skip none there.
inline bool takePlainInt(std::string_view& text, int& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char* const first = p;
    const char* const limit = end - p > 9 ? p + 9 : end;
    int magnitude = 0;
    for (; p < limit; ++p) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit > 9) break;
        magnitude = magnitude * 10 + static_cast<int>(digit);
    }
    if (p == first || (p < end && static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0' <= 9))
        return false;
    value = negative ? -magnitude : magnitude;
    text.remove_prefix(static_cast<std::size_t>(p - text.data()));
    return true;
}
inline bool takeTag(std::string_view& text, std::string_view tag) {
    const std::size_t n = tag.size();
    if (text.size() < n) return false;
    const char* const t = text.data();
    const char* const g = tag.data();
    // The record tags are three or four characters: compared whole, without a library call.
    bool same;
    if (n == 3) {
        same = t[0] == g[0] && t[1] == g[1] && t[2] == g[2];
    } else if (n == 4) {
        same = t[0] == g[0] && t[1] == g[1] && t[2] == g[2] && t[3] == g[3];
    } else {
        same = true;
        for (std::size_t i = 0; same && i < n; ++i) same = t[i] == g[i];
    }
    if (same) text.remove_prefix(n);
    return same;
}

// Appends value in decimal, as std::to_string writes it.
void appendInt(std::string& out, long long value);

// The leading decimal real of text, as atof reads it; 0 when absent.
double _ToReal(const std::string& text);

// A point written "{x,y}"; (0, 0) for text not of that form.
engine::Vec2 _ToPoint(const std::string& text);

// The piece at position i of a cut record, or the empty text when the record is shorter: a missing
// position reads as 0 or "" as the definition conventions ask.
const std::string& pieceAt(const std::vector<std::string>& pieces, std::size_t i);
inline std::string_view pieceAt(const std::vector<std::string_view>& pieces, std::size_t i) {
    return i < pieces.size() ? pieces[i] : std::string_view();
}
