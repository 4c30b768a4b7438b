/*
 * Cuts tagged records into pieces and reads numbers and points from text without ever reporting an
 * error: unreadable input becomes 0, the origin or an empty piece. Both split overloads share one
 * cutting routine, which appends to the caller's vector without clearing it, and pieceAt then
 * reads the pieces by position.
 */
#include "definitions/DefinitionText.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "definitions/TextWriter.h"

namespace {
template <class Piece>
void cut(std::string_view text, std::string_view separator, std::vector<Piece>& out) {
    // On non-empty text an empty separator would match at pos without moving it, and the general
    // loop below would never end.
    if (separator.empty()) {
        out.emplace_back(text);
        return;
    }
    if (separator.size() == 1) {
        // The common "#" records: one pass, no search call per piece.
        const char tag = separator[0];
        const std::size_t size = text.size();
        std::size_t pos = 0;
        for (;;) {
            std::size_t hit = pos;
            while (hit < size && text[hit] != tag) ++hit;
            out.emplace_back(text.substr(pos, hit - pos));
            while (hit < size && text[hit] == tag) ++hit;
            // Also ends the loop when no tag was left. For "a##b#" the pieces are "a" and "b": the
            // final tag is skipped up to the end, so no empty piece follows.
            if (hit == size) return;
            pos = hit;
        }
    }
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = text.find(separator, pos);
        if (hit == std::string_view::npos) {
            out.emplace_back(text.substr(pos));
            return;
        }
        out.emplace_back(text.substr(pos, hit - pos));
        // The separator is treated here as a set of characters, not as a whole: cutting "1abb2" at
        // "ab" gives "1" and "2", because the extra 'b' is skipped too.
        const std::size_t next = text.find_first_not_of(separator, hit);
        if (next == std::string_view::npos) return;
        pos = next;
    }
}

// The blanks atoi skips, in the C locale the game runs in: the space and '\t' to '\r'.
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
}  // namespace

void split(const std::string& text, const std::string& separator, std::vector<std::string>& out) {
    cut(text, separator, out);
}

void split(std::string_view text, std::string_view separator, std::vector<std::string_view>& out) {
    cut(text, separator, out);
}

int _ToInt(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && isBlank(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // Held at one past INT_MAX once beyond it, which is still INT_MIN when negated.
    constexpr unsigned long long kCap = static_cast<unsigned long long>(INT_MAX) + 1;
    unsigned long long value = 0;
    for (; p < end; ++p) {
        // A character below '0' wraps round to a large unsigned value, so the one test against 9
        // rejects characters on both sides of the digits.
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit > 9) break;
        value = value * 10 + digit;
        // Capping after each digit keeps the next multiplication far inside 64 bits, however long
        // the number is.
        if (value > kCap) value = kCap;
    }
    if (negative) return value >= kCap ? INT_MIN : -static_cast<int>(value);
    return value >= kCap ? INT_MAX : static_cast<int>(value);
}

void appendInt(std::string& out, long long value) {
    TextWriter(out, TextWriter::LONG_ROOM).putInt(value);
}

double _ToReal(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

engine::Vec2 _ToPoint(const std::string& text) {
    // "{x,y}" with optional blanks; anything else is the origin.
    const std::size_t open = text.find('{');
    // Each search starts at the mark found before it, which enforces the order of the three. The 0
    // is used only after a failed search, which the test below turns into the origin.
    const std::size_t comma = text.find(',', open == std::string::npos ? 0 : open);
    const std::size_t close = text.find('}', comma == std::string::npos ? 0 : comma);
    if (open == std::string::npos || comma == std::string::npos || close == std::string::npos) return {};
    for (std::size_t i = 0; i < open; ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i]))) return {};
    const std::string xs = text.substr(open + 1, comma - open - 1);
    const std::string ys = text.substr(comma + 1, close - comma - 1);
    char* end = nullptr;
    const double x = std::strtod(xs.c_str(), &end);
    // strtod leaves end at the start when it read no number, so "{,5}" gives the origin. Text
    // after a number is ignored: "{3px,4}" gives (3, 4).
    if (end == xs.c_str()) return {};
    const double y = std::strtod(ys.c_str(), &end);
    if (end == ys.c_str()) return {};
    return {static_cast<float>(x), static_cast<float>(y)};
}

const std::string& pieceAt(const std::vector<std::string>& pieces, std::size_t i) {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    return i < pieces.size() ? pieces[i] : empty;
}
