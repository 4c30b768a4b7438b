// Our SAX tokenizer against expat (tests/engine/ExpatSaxReader.h): for any bytes both must accept or
// both refuse, and what both accept must give the same elements, attributes and text, whatever
// pieces the text came in. A refused document must say why.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "../engine/ExpatSaxReader.h"
#include "../engine/SaxEventLog.h"
#include "engine/SaxParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    // The limits of a server answer, so that the depth limit is met by short inputs too.
    engine::SaxLimits limits;
    limits.maxBytes = 4u << 20;
    limits.maxDepth = 64;
    SaxEventLog ours;
    engine::SaxError error;
    const bool accepted = engine::SaxParser::parse(document, ours, &error, limits);
    const std::optional<SaxEventLog> reference = ExpatSaxReader::read(document, limits);
    if (accepted != reference.has_value()) {
        std::fprintf(stderr, "verdicts differ: tokenizer %s, expat %s\n",
                     accepted ? "accepts" : error.describe("fuzz").c_str(),
                     reference ? "accepts" : "refuses");
        __builtin_trap();
    }
    if (accepted && ours.events != reference->events) {
        std::fprintf(stderr, "both accept, the events differ\ntokenizer:\n%s\nexpat:\n%s\n",
                     ours.describe().c_str(), reference->describe().c_str());
        __builtin_trap();
    }
    if (!accepted && (error.message.empty() || error.line < 1)) __builtin_trap();
    return 0;
}
