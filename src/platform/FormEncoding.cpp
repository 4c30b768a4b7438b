/*
 * Percent-encodes a value byte by byte, so a multi-byte character becomes several %XX groups and a
 * space becomes %20.
 */
#include "platform/FormEncoding.h"

namespace platform {

std::string formEncode(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        // Unsigned, because a negative char would index outside hex below.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            // High four bits first: '&' is 0x26, which gives 2, then 6, so "%26".
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

}  // namespace platform
