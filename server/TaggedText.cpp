/*
 * Cuts tagged texts into fields, reads numbers from fields and cleans names so that they survive
 * the same cutting.
 */
#include "server/TaggedText.h"

namespace server {

// "5[U]3[U]" gives "5" and "3": a tag at the end adds no empty field. A text without the tag, even
// an empty one, comes back as a single field.
std::vector<std::string> TaggedText::split(std::string_view text, std::string_view tag) {
    std::vector<std::string> fields;
    if (tag.empty()) {
        fields.emplace_back(text);
        return fields;
    }
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(tag, pos);
        if (hit == std::string_view::npos) {
            fields.emplace_back(text.substr(pos));
            return fields;
        }
        fields.emplace_back(text.substr(pos, hit - pos));
        // Repeated tags collapse here, so "a[U][U]b" gives two fields, and "5[U]U2" loses the U
        // and gives "5" and "2".
        std::size_t next = text.find_first_not_of(tag, hit);
        if (next == std::string_view::npos) return fields;
        pos = next;
    }
}

std::int32_t TaggedText::toInt(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    std::int64_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        // The cap of 2147483648 leaves room for the next multiplication in 64 bits and, once
        // negated, is exactly INT32_MIN.
        if (value > INT32_MAX) value = INT32_MAX + std::int64_t{1};  // saturate, never overflow
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    return static_cast<std::int32_t>(value);
}

std::string TaggedText::safeName(std::string_view name, std::string_view tag) {
    std::string out(name);
    // Each search starts again from the front because an erase can join a new tag: "[[U]U]"
    // becomes "[U]", then nothing.
    for (std::size_t hit; !tag.empty() && (hit = out.find(tag)) != std::string::npos;)
        out.erase(hit, tag.size());
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    std::size_t start = tag.empty() ? 0 : out.find_first_not_of(tag);
    return start == std::string::npos ? std::string() : out.substr(start);
}

}  // namespace server
