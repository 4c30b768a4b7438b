#pragma once
// A request body in the form encoding: fields "name=value" joined by "&", in the order they are
// added. Every value is escaped (all bytes but letters, digits, "-", ".", "_" and "~" become "%XX"),
// so that a typed text holding "&", "=", "%" or any non-ASCII character stays one value; plain
// names and numbers go unchanged.
#include <cstdint>
#include <string>
#include <string_view>

class FormBody {
public:
    FormBody& add(std::string_view name, std::string_view value);
    FormBody& add(std::string_view name, int64_t value);
    const std::string& str() const { return body_; }

    static std::string escape(std::string_view value);

private:
    std::string body_;
};
