#pragma once
// A value placed in a form-encoded request body: everything but letters, digits and "-._~" is
// written as %XX, so that a channel token holding "&" or "=" stays one value.
#include <string>
#include <string_view>

namespace platform {

std::string formEncode(std::string_view value);

}  // namespace platform
