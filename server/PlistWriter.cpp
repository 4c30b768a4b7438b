/*
 * Turns a value tree into the text of an XML property list. write puts header and footer around
 * writeValue, which calls itself for nested arrays and dictionaries, and both keys and texts pass
 * through appendEscaped. That walks the bytes with sequence, which tells it how far to step and
 * whether to copy or replace.
 */
#include "server/PlistWriter.h"

#include <cstdint>

namespace server {

namespace {

const char* const kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at s[i] (0 when malformed), and whether XML allows
// its character.
std::size_t sequence(const std::string& s, std::size_t i, bool& allowed) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    allowed = true;
    if (c < 0x80) {
        allowed = c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
        return 1;
    }
    // The lead byte sets the length and the first bits. C0 and C1 could only start overlong forms
    // and F5 upwards lies beyond U+10FFFF, so they count as malformed, as does a stray
    // continuation byte.
    std::size_t n;
    std::uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop so that it does not read past the end of a cut-off text.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    // A surrogate keeps its length of 3, so it becomes one replacement, not three.
    allowed = !((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF);
    return n;
}

void writeValue(std::string& out, const engine::PlistValue& v, int depth) {
    std::string indent(static_cast<std::size_t>(depth), '\t');
    if (v.isText()) {
        out += indent + "<string>";
        PlistWriter::appendEscaped(out, v.asText());
        out += "</string>\n";
    } else if (v.isArray()) {
        out += indent + "<array>\n";
        for (const auto& e : v.elements()) writeValue(out, e, depth + 1);
        out += indent + "</array>\n";
    } else {
        out += indent + "<dict>\n";
        for (const auto& [key, value] : v.entries()) {
            out += indent + "\t<key>";
            PlistWriter::appendEscaped(out, key);
            out += "</key>\n";
            writeValue(out, value, depth + 1);
        }
        out += indent + "</dict>\n";
    }
}

}  // namespace

void PlistWriter::appendEscaped(std::string& out, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        bool allowed = true;
        std::size_t n = sequence(text, i, allowed);
        if (n == 0 || !allowed) {
            out += kReplacement;
            // A malformed byte is skipped alone, so the scan moves on and picks up again at the
            // next good character.
            i += n == 0 ? 1 : n;
            continue;
        }
        char c = text[i];
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '\r') {
            // An XML parser turns a bare carriage return into a line feed; the reference keeps it.
            out += "&#13;";
        } else {
            out.append(text, i, n);
        }
        i += n;
    }
}

std::string PlistWriter::write(const engine::PlistValue& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeValue(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace server
