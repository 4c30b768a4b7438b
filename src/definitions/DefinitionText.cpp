#include "definitions/DefinitionText.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace {
template <class Piece>
void cut(std::string_view text, std::string_view separator, std::vector<Piece>& out) {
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
        const std::size_t next = text.find_first_not_of(separator, hit);
        if (next == std::string_view::npos) return;
        pos = next;
    }
}

// The blanks atoi skips, in the C locale the game runs in.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

void split(const std::string& text, const std::string& separator, std::vector<std::string>& out) {
    cut(text, separator, out);
}

void split(std::string_view text, std::string_view separator, std::vector<std::string_view>& out) {
    cut(text, separator, out);
}

int _ToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int leadingInt(std::string_view text) { return _ToInt(text); }

void appendInt(std::string& out, long long value) {
    char digits[24];
    char* p = digits + sizeof digits;
    // Through the unsigned value, so that the most negative value has its digits too.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0) *--p = '-';
    out.append(p, static_cast<std::size_t>(digits + sizeof digits - p));
}

double _ToReal(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

engine::Vec2 _ToPoint(const std::string& text) {
    // "{x,y}" with optional blanks; anything else is the origin.
    const std::size_t open = text.find('{');
    const std::size_t comma = text.find(',', open == std::string::npos ? 0 : open);
    const std::size_t close = text.find('}', comma == std::string::npos ? 0 : comma);
    if (open == std::string::npos || comma == std::string::npos || close == std::string::npos) return {};
    for (std::size_t i = 0; i < open; ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i]))) return {};
    const std::string xs = text.substr(open + 1, comma - open - 1);
    const std::string ys = text.substr(comma + 1, close - comma - 1);
    char* end = nullptr;
    const double x = std::strtod(xs.c_str(), &end);
    if (end == xs.c_str()) return {};
    const double y = std::strtod(ys.c_str(), &end);
    if (end == ys.c_str()) return {};
    return {static_cast<float>(x), static_cast<float>(y)};
}

const std::string& pieceAt(const std::vector<std::string>& pieces, std::size_t i) {
    static const std::string empty;
    return i < pieces.size() ? pieces[i] : empty;
}
