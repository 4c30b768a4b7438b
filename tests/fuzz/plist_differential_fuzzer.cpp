// The game's property-list reader against a reference built on expat (tests/engine/ExpatPlistReader.h):
// for any bytes both must accept or both refuse, and what both accept must read to the same tree.
// A refused document must leave the empty dictionary and say why.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "../engine/ExpatPlistReader.h"
#include "engine/PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    std::string error;
    const engine::PlistValue ours = engine::PlistReader::parse(document, &error, "fuzz");
    const std::optional<engine::PlistValue> reference = ExpatPlistReader::parse(document);
    const bool accepted = error.empty();
    if (accepted != reference.has_value()) {
        std::fprintf(stderr, "verdicts differ: reader %s, reference %s\n",
                     accepted ? "accepts" : error.c_str(), reference ? "accepts" : "refuses");
        __builtin_trap();
    }
    if (accepted && !(ours == *reference)) {
        std::fprintf(stderr, "both accept, the trees differ\n");
        __builtin_trap();
    }
    if (!accepted && !(ours.isDict() && ours.empty())) __builtin_trap();
    return 0;
}
