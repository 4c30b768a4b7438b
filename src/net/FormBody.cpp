#include "net/FormBody.h"

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string FormBody::escape(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

FormBody& FormBody::add(std::string_view name, std::string_view value) {
    if (!body_.empty()) body_ += '&';
    body_.append(name);
    body_ += '=';
    body_ += escape(value);
    return *this;
}

FormBody& FormBody::add(std::string_view name, int64_t value) {
    return add(name, std::string_view(std::to_string(value)));
}
