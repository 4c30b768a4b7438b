#pragma once
// Numbers written as text in data files (property-list leaves, sheet rectangles). A text that is
// not wholly one finite number reads as 0, so bad data gives a default instead of garbage.
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

inline std::string_view trimText(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

inline float textToFloat(std::string_view s) {
    s = trimText(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return 0;
    return v;
}

inline int textToInt(std::string_view s) {
    s = trimText(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return 0;
    return v;
}

// Property lists write true and false as "1" and "0"; hand-written files may say "true".
inline bool textToBool(std::string_view s) {
    s = trimText(s);
    return s == "1" || s == "true" || s == "TRUE" || s == "True";
}

}  // namespace engine
