/*
 * Appends fields to one growing string; the number overload passes its decimal text to the text
 * overload, so both share separator and escaping.
 */
#include "net/FormBody.h"

#include "platform/FormEncoding.h"

std::string FormBody::escape(std::string_view value) {
    return platform::formEncode(value);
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
