#pragma once
// Writes answers as XML property lists. Every leaf is written as a string element, which is how
// the game reads all leaves anyway. Text that XML cannot carry (control characters, broken UTF-8,
// the non-characters U+FFFE and U+FFFF) is replaced by U+FFFD, so an answer is always well formed
// whatever a player typed.
#include <string>

#include "engine/PlistValue.h"

namespace server {

class PlistWriter {
public:
    static std::string write(const engine::PlistValue& root);
    // The text as XML character data.
    static void appendEscaped(std::string& out, const std::string& text);
};

}  // namespace server
