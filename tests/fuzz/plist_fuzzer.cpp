// Any bytes given to the property-list reader must give a tree or an empty dictionary, never a
// crash, a hang or an out-of-bounds read; the tree it gives must be walkable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/PlistReader.h"

namespace {
std::size_t walk(const engine::PlistValue& v, int depth) {
    std::size_t n = v.asText().size();
    for (const auto& e : v.elements()) n += walk(e, depth + 1);
    for (const auto& [k, e] : v.entries()) n += k.size() + walk(e, depth + 1);
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string error;
    engine::PlistValue root =
        engine::PlistReader::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error, "fuzz");
    if (!error.empty() && !(root.isDict() && root.empty())) __builtin_trap();
    (void)walk(root, 0);
    return 0;
}
