// Any campaign progress text decodes without a crash or an out-of-bounds access, and what it gives
// reads back from its own text alike.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/MetaCampaignProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    MetaCampaignProgress progress;
    progress.Decode(std::string(reinterpret_cast<const char*>(data), size));
    const std::string text = progress.Encode();
    MetaCampaignProgress back;
    back.Decode(text);
    if (back.Encode() != text) __builtin_trap();
    if (back.mainCleared != progress.mainCleared || back.branchCleared != progress.branchCleared)
        __builtin_trap();
    long long sum = 0;
    for (int c = -1; c <= 32; ++c) sum += static_cast<long long>(progress.GetMainCleared(c)) + progress.GetBranchCleared(c);
    if (sum == -1) return 1;
    return 0;
}
