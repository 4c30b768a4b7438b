// A language file of any content: reading it and looking up every text it holds, the tips
// included, never crashes and never reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/KV_TextFactory.h"
#include "engine/PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KV_TextFactory::LANGUAGE =
        engine::PlistReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    srand48(static_cast<long>(size));
    for (const auto& [id, value] : KV_TextFactory::LANGUAGE.entries()) (void)KV_TextFactory::GetMsg(id);
    for (int i = 0; i < 4; ++i) {
        (void)KV_TextFactory::GetRandomTips();
        (void)KV_TextFactory::GetRandomLoadingTips();
    }
    (void)KV_TextFactory::GetRarityMsg(static_cast<int>(size % 7));
    return 0;
}
