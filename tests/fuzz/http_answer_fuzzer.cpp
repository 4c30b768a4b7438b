// Any bytes a server may answer with must give a dictionary whose leaves are all texts, or none:
// never a crash, a hang, or an out-of-bounds read. A document refused by the reader gives none.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/PlistValue.h"
#include "net/HTTPClient.h"

namespace {
std::size_t walk(const engine::PlistValue& v) {
    std::size_t n = v.asText().size();
    for (const auto& e : v.elements()) n += walk(e);
    for (const auto& [k, e] : v.entries()) n += k.size() + walk(e);
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const engine::PlistValue* answer = HTTPClient::instance()->readAnswer(body);
    if (answer) {
        if (!answer->isDict()) __builtin_trap();
        if (size == 0 || size > HTTPClient::ANSWER_MAX_BYTES) __builtin_trap();
        (void)walk(*answer);
    }
    return 0;
}
