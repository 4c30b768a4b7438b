#pragma once
// The game's tagged record texts ("5[U]3[U]"), as the server reads its settings and writes
// armies and collections. Cutting follows the game's reader exactly: the tag is found whole but
// skipped as a set of characters, so a field may not begin with one of them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class TaggedText {
public:
    static std::vector<std::string> split(std::string_view text, std::string_view tag);
    // atoi's reading: blanks, a sign, digits up to the first other character; 0 without digits.
    static std::int32_t toInt(std::string_view field);
    // A name that survives being written after the tag and read back: no tag text inside, no
    // character of the tag at its start, no line breaks. Empty when nothing is left.
    static std::string safeName(std::string_view name, std::string_view tag);
};

}  // namespace server
