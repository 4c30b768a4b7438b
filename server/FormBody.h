#pragma once
// A form-encoded request body (name=value pairs joined by "&", values percent-escaped, "+" a
// blank). A body with a broken escape, an empty name or too many fields is malformed as a whole.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class FormBody {
public:
    static constexpr std::size_t kMaxFields = 32;

    static std::optional<FormBody> parse(std::string_view body);
    // A whole decimal number of 32 bits: an optional minus and digits, nothing else.
    static std::optional<std::int32_t> parseInteger(std::string_view text);

    bool has(std::string_view name) const { return fields_.find(std::string(name)) != fields_.end(); }
    // The field's text, or nothing when absent.
    const std::string* text(std::string_view name) const;
    // The field as a number, or nothing when absent or not a number.
    std::optional<std::int32_t> integer(std::string_view name) const;

private:
    std::map<std::string, std::string> fields_;  // a repeated name keeps its last value
};

}  // namespace server
