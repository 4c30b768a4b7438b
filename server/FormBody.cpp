/*
 * Splits a request body into named fields, undoes their escapes and reads numbers strictly.
 * Splitting comes before unescaping, so an escaped "&" or "=" stays part of its name or value.
 */
#include "server/FormBody.h"

namespace server {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie within the text: "%41" gives "A", while "%4" at the end is
            // refused.
            if (i + 2 >= s.size()) return std::nullopt;
            int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::optional<FormBody> FormBody::parse(std::string_view body) {
    FormBody form;
    std::size_t start = 0;
    std::size_t count = 0;
    // The bound includes body.size(), where substr still gives an empty piece. After the last
    // pair, start becomes size + 1 and the loop ends.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view pair = body.substr(start, end - start);
        // Empty pieces, as in "a=1&&b=2", are skipped and not counted, so an empty body gives a
        // form without fields. Repeated names do count towards kMaxFields.
        if (!pair.empty()) {
            if (++count > kMaxFields) return std::nullopt;
            std::size_t eq = pair.find('=');
            std::optional<std::string> name = unescape(pair.substr(0, eq));
            // A piece without "=" becomes a field with an empty value.
            std::optional<std::string> value =
                unescape(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
            if (!name || !value || name->empty()) return std::nullopt;
            form.fields_[*name] = std::move(*value);
        }
        start = end + 1;
    }
    return form;
}

std::optional<std::int32_t> FormBody::parseInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    // Refuses an empty text and a lone minus. Ten digits are enough for any 32-bit number and
    // cannot overflow the 64-bit sum; leading zeros count among them.
    if (i == text.size() || text.size() - i > 10) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    // The range is checked after the sign is applied, so -2147483648 passes and 2147483648 does
    // not.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

const std::string* FormBody::text(std::string_view name) const {
    auto it = fields_.find(std::string(name));
    return it == fields_.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> FormBody::integer(std::string_view name) const {
    const std::string* t = text(name);
    if (!t) return std::nullopt;
    return parseInteger(*t);
}

}  // namespace server
